#pragma once

#include <stdexcept>
#include <string>

// An error that ends the current handler; the application's error box shows
// its message.
class Exception : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class EConvertError : public Exception {
public:
    using Exception::Exception;
};

class TObject {
public:
    virtual ~TObject() = default;
    virtual const char* ClassName() const { return "TObject"; }
};

// An object whose settings can be copied from another of a compatible class.
class TPersistent : public TObject {
public:
    const char* ClassName() const override { return "TPersistent"; }

    // Copies the settings of Source; classes that know no such source pass
    // it on, and the end of the chain is an assignment error.
    virtual void Assign(const TPersistent& source) { source.AssignTo(*this); }

protected:
    virtual void AssignTo(TPersistent& dest) const
    {
        throw EConvertError(std::string("Cannot assign a ") + ClassName() + " to a " + dest.ClassName());
    }
};
