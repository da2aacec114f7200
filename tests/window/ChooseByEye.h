#pragma once

#include "FaceChooser.h"
#include "MainWindow.h"
#include "ModalDialog.h"
#include "PatternMenu.h"

#include <QAction>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

inline void PrintTo(const TFaceChoice& face, std::ostream* out)
{
    *out << '"' << face.Family.toStdString() << "\" \"" << face.Style.toStdString() << '"';
}

// The pattern menu's Font... entry, and the chooser answered as a person
// answers it: the family typed into the search, Down until the face's row,
// Enter.
inline void ChooseByEye(TForm1& window, const QString& search, const TFaceChoice& face)
{
    WhileModal<TFaceChooser>([&window] { window.PatternMenu()->FontAction->trigger(); },
        [&](TFaceChooser& chooser) {
            QTest::keyClicks(chooser.SearchBox(), search);
            for (int tries = 0; chooser.Chosen() != face && tries < 50; ++tries)
                QTest::keyClick(chooser.SearchBox(), Qt::Key_Down);
            EXPECT_EQ(chooser.Chosen(), face);
            QTest::keyClick(chooser.SearchBox(), Qt::Key_Return);
            EXPECT_FALSE(chooser.isVisible()) << "Enter takes the face";
        });
}
