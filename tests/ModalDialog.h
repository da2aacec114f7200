#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>

// Runs Show, which opens a modal dialog of class Dialog, and lets Act do
// what a user would while it is open. A guard closes whatever is still
// open after ten seconds, so a failure cannot hang the test.
template<typename Dialog, typename Show>
auto WhileModal(Show show, std::function<void(Dialog&)> act)
{
    QTimer::singleShot(0, [act] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr) << "no modal dialog of the class expected";
        act(*dialog);
    });
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] {
        if (QWidget* open = QApplication::activeModalWidget())
            open->close();
    });
    guard.start(10000);
    return show();
}
