#pragma once

#include "PaintCounter.h"

#include <QCoreApplication>
#include <QImage>
#include <QMouseEvent>
#include <QObject>
#include <QTimer>
#include <QTimerEvent>
#include <QWidget>
#include <gtest/gtest.h>

// What the user sees of a widget, pixel for pixel.
inline QImage Rendered(QWidget& widget) { return widget.grab().toImage().convertToFormat(QImage::Format_RGB32); }

// Makes a component's own timer fire now, as its event loop would when the
// time is up, without waiting for it.
inline void FireTimer(QObject& owner)
{
    QTimer* timer = owner.findChild<QTimer*>();
    ASSERT_NE(timer, nullptr);
    ASSERT_TRUE(timer->isActive());
    QTimerEvent event(timer->timerId());
    QCoreApplication::sendEvent(timer, &event);
}

inline void SendMouse(QWidget& widget, QEvent::Type type, QPoint at, Qt::MouseButton button = Qt::LeftButton)
{
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent event(type, QPointF(at), widget.mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &event);
}

