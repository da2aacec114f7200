/*
 * Turns each byte into one UTF-16 unit, through a table for 0x80 to 0x9F and by its own value
 * elsewhere.
 */
#include "Windows1252.h"

namespace {

// 0x80 to 0x9F; 0 where the code page defines nothing.
constexpr char16_t HighControls[32] = {
    0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
    0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E,
    0x0178};

} // namespace

std::optional<QString> FromWindows1252(const QByteArray& bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char byte : bytes) {
        // Where char is signed, bytes from 0x80 would be negative and miss the table.
        const auto code = static_cast<unsigned char>(byte);
        const char16_t unit = code >= 0x80 && code < 0xA0 ? HighControls[code - 0x80] : char16_t(code);
        // Catches the table's gaps and a NUL byte alike.
        if (unit == 0)
            return std::nullopt;
        *out++ = QChar(unit);
    }
    return text;
}
