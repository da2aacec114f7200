#pragma once

#include <string>

// Addresses and names that belong to whoever builds the program, not to the
// code: each is a CMake cache variable (see the README), compiled into this
// one place so that a change rebuilds a single file.
namespace Settings {

std::string DonationUrl();
std::string BlogUrl();
std::string VideoPartOneUrl();
std::string VideoPartTwoUrl();
std::string VideoPartThreeUrl();

// The bare address the about box offers for e-mail, without "mailto:".
std::string ContactEmail();

std::string CopyrightHolder();
// The about box's copyright line, the holder's name in it.
std::string CopyrightNotice();

} // namespace Settings
