#pragma once

#include <QByteArray>
#include <QString>

// Text from a file or an argument as the terminal may show it: it must not
// drive the terminal nor hide what it is, so control and invisible format
// characters show as "?". At most Length characters, then "…"; never half
// of one.
QByteArray Printable(const QString& text, qsizetype length = -1);
