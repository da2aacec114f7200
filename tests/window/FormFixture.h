#pragma once

#include "Application.h"
#include "MainWindow.h"
#include "Screen.h"

#include <QApplication>
#include <QImage>
#include <QLocale>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// The real main window on a 96-pixels-per-inch screen with a plain locale,
// its error box answered by the test.
template <class Form = TForm1>
class FormFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        Screen::SetPixelsPerInchOverride(96);
        QLocale::setDefault(QLocale::c());
        TApplication::SetErrorHandler([this](const std::string& text) { Errors.push_back(text); });
    }

    void TearDown() override
    {
        form.reset();
        TApplication::SetErrorHandler(nullptr);
        QLocale::setDefault(QLocale::system());
        Screen::SetPixelsPerInchOverride(0);
    }

    Form& Open(const QByteArray& photograph = TForm1::StoredPhotograph())
    {
        form = std::make_unique<Form>(photograph);
        form->show();
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
        QApplication::processEvents();
        return *form;
    }

    // Keys go through the window system, to whichever control has the focus.
    void Type(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(form->windowHandle(), key, modifiers);
    }

    void TypeOn(QWidget* control, Qt::Key key)
    {
        control->setFocus();
        QTest::keyClick(control, key);
    }

    // The window's pixels, as a person sees them.
    QImage Screenshot()
    {
        QApplication::processEvents();
        return form->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    std::unique_ptr<Form> form;
    std::vector<std::string> Errors;
};
