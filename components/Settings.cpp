#include "Settings.h"

namespace Settings {

std::string DonationUrl() { return TANSYWICK_DONATION_URL; }
std::string BlogUrl() { return TANSYWICK_BLOG_URL; }
std::string VideoPartOneUrl() { return TANSYWICK_VIDEO_PART_ONE_URL; }
std::string VideoPartTwoUrl() { return TANSYWICK_VIDEO_PART_TWO_URL; }
std::string VideoPartThreeUrl() { return TANSYWICK_VIDEO_PART_THREE_URL; }
std::string ContactEmail() { return TANSYWICK_CONTACT_EMAIL; }
std::string CopyrightHolder() { return TANSYWICK_COPYRIGHT_HOLDER; }
std::string CopyrightNotice() { return "Copyright \u00A9 " + CopyrightHolder(); }

} // namespace Settings
