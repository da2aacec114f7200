#pragma once

#include "Object.h"

// A command line that cannot be carried out; nothing has been written.
class EUsageError : public Exception {
public:
    using Exception::Exception;
};
