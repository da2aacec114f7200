/*
 * Turns the front and back controls into output, either both sides drawn on one printed page or
 * two bitmap files. Both routes match the back to the front before saving anything. Printing saves
 * both controls to files, loads those into the two pictures and draws the page from the pictures,
 * not from the controls. The resolution checks come after the pictures are made but before
 * BeginDoc, so a refused print starts no document.
 */
#include "PatternOutput.h"

#include "BackSideName.h"
#include "Bitmap.h"
#include "Canvas.h"
#include "Image.h"
#include "KcShapeControl.h"
#include "MessageDialog.h"
#include "PatternSettings.h"
#include "PrintDialog.h"
#include "Printer.h"
#include "SaveDialog.h"

#include <algorithm>

namespace {

// Printing goes through these files in the working folder; they stay there.
const QString frontPrintFile = QStringLiteral("mytemp.bmp");
const QString backPrintFile = QStringLiteral("mytemp2.bmp");

const QString printingRefusal = QStringLiteral(
    "Printing Canceled!\n\n"
    "This program will not scale the pattern correctly with the current printer settings.\n"
    "Change the quality settings of your printer to NORMAL then try to print again.\n"
    "Select properties in the printdialog and look for the Quality settings.\n"
    "The printer needs to be set to 600 dpi for correct scaling.\n\n"
    "I will try to correct this in a future release.\n");

// A pattern pixel prints as a whole number of printer dots, the view's
// magnification of a screen pixel. On a screen of more than half the
// printer's dots per inch that number is 0: a blank page.
QString NoWholeDotsRefusal(int screenPixelsPerInch, int dotsPerInchX, int dotsPerInchY)
{
    // %4 is the finest screen that still gives one whole dot on the coarser axis. With 600 dots
    // per inch both ways and a magnification of 2, it is 600 / 2 = 300.
    return QStringLiteral("Printing Canceled!\n\n"
                          "This screen has %1 pixels per inch and the printer %2 x %3 dots per inch: the pattern "
                          "cannot be enlarged by a whole number of printer dots, and the page would be blank.\n"
                          "Print from a screen of at most %4 pixels per inch.\n")
        .arg(screenPixelsPerInch)
        .arg(dotsPerInchX)
        .arg(dotsPerInchY)
        .arg(std::min(dotsPerInchX, dotsPerInchY) / ViewMagnification);
}

QImage LoadBitmapFile(const QString& fileName)
{
    TBitmap bitmap;
    bitmap.LoadFromFile(fileName);
    return bitmap.Image();
}

// Works on a copy and returns it, so the picture passed in keeps its pixels. The filled ellipse
// covers whatever the pattern had at that place.
QImage WithHole(const QImage& front)
{
    // A fresh canvas: black one-pixel pen, solid white brush.
    TBitmap bitmap;
    bitmap.Assign(front);
    bitmap.Canvas().Ellipse(PrintedHole.Left, PrintedHole.Top, PrintedHole.Right, PrintedHole.Bottom);
    return bitmap.Image();
}

// Picture stretched from Origin, each pixel Scale dots across and down.
void DrawScaled(TCanvas& page, TPoint origin, int scaleX, int scaleY, const QImage& picture)
{
    // The far corner is one less than the origin plus the enlarged size: a picture 100 pixels wide
    // at 3 dots a pixel, from X = 10, gives 10 - 1 + 300 = 309.
    page.StretchDraw({origin.X, origin.Y, origin.X - 1 + scaleX * picture.width(),
                         origin.Y - 1 + scaleY * picture.height()},
        picture);
}

} // namespace

void PrintPattern(TPrintDialog& dialog, TKcShapeControl& front, TKcShapeControl& back, TImage& frontPicture,
    TImage& backPicture, int screenPixelsPerInch)
{
    if (!dialog.Execute())
        return;
    TPrinter& printer = Printer();
    // Checked before the controls are saved, so a print already running leaves the files and both
    // pictures untouched.
    if (printer.Printing())
        throw Exception("Printing in progress");

    MatchBackSide(back, front);
    front.SaveToBitmapFile(frontPrintFile);
    back.SaveToBitmapFile(backPrintFile);
    frontPicture.SetPicture(LoadBitmapFile(frontPrintFile));
    backPicture.SetPicture(LoadBitmapFile(backPrintFile));
    // The hole is added after the front was saved and loaded again, so it is in the picture that
    // gets printed but not in the front's file.
    frontPicture.SetPicture(WithHole(frontPicture.Picture()));

    if (printer.LogPixelsX() != PrintedPage::DotsPerInch) {
        ShowMessageDialog(QStringLiteral("Warning"), printingRefusal, TMsgDlgType::mtWarning);
        return;
    }

    // Integer division drops the remainder at each step. At 600 dots, a 96-pixel screen and a
    // magnification of 2, 600 / 96 gives 6 and 6 / 2 gives 3 dots a pixel; a 301-pixel screen
    // gives 1, then 0, which the next test refuses.
    const int sx = printer.LogPixelsX() / screenPixelsPerInch / ViewMagnification;
    const int sy = printer.LogPixelsY() / screenPixelsPerInch / ViewMagnification;
    if (sx == 0 || sy == 0) {
        ShowMessageDialog(QStringLiteral("Warning"),
            NoWholeDotsRefusal(screenPixelsPerInch, printer.LogPixelsX(), printer.LogPixelsY()),
            TMsgDlgType::mtWarning);
        return;
    }

    printer.BeginDoc();
    TPrintJob job(printer);
    TCanvas& page = printer.Canvas();
    DrawScaled(page, PrintedPage::FrontOrigin, sx, sy, frontPicture.Picture());
    // The back's white surroundings leave the page as it was.
    DrawScaled(page, PrintedPage::BackOrigin, sx, sy, backPicture.DrawnPicture());
    job.End();
}

void ExportPattern(TSaveDialog& dialog, TKcShapeControl& front, TKcShapeControl& back)
{
    // Done before the dialog opens, so the back takes the front's size even when the user then
    // cancels.
    MatchBackSide(back, front);
    dialog.SetDefaultExt(QStringLiteral("bmp"));
    dialog.SetFilter(QStringLiteral("Bitmaps (*.bmp)|*.bmp"));
    if (!dialog.Execute())
        return;
    const QString frontFile = dialog.FileName();
    front.SaveToBitmapFile(frontFile);
    back.SaveToBitmapFile(BackSideFileName(frontFile));
}
