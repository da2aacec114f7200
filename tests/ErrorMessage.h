#pragma once

#include "Object.h"

#include <functional>
#include <string>

// The message of the Exception that Action raises, or "no error", so a test
// can compare the whole text a user would read.
inline std::string ErrorOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const Exception& error) {
        return error.what();
    }
    return "no error";
}
