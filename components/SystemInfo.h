#pragma once

#include <QString>
#include <cstdint>

// What the about box tells about the machine.
namespace SystemInfo {

// Total physical memory in kilobytes, truncated.
std::int64_t TotalPhysicalMemoryKB();
int ProcessorCount();

// The processor type in the numbering the about box names: 586 for every
// x86 processor, 0 where that numbering has no value for this machine.
int ProcessorType();
// "Intel 386", "Intel 486", "Intel Pentium", "Mips R2000" ..., "Alpha 21064",
// or the number itself.
QString ProcessorName(int type);
// This machine's processor: its name by type, else its architecture.
QString ProcessorDescription();

QString MemoryText(std::int64_t kilobytes);
QString PlatformText(int processors, const QString& processorName);

} // namespace SystemInfo
