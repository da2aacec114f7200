#pragma once

#include "GraphicsObjects.h"
#include "Object.h"

// Base of every settings object of a shape: one change callback installed
// by the owner, and an update flag that holds reports back.
class TKcObject : public TPersistent {
public:
    TKcObject() = default;
    TKcObject(const TKcObject&) = delete;
    TKcObject& operator=(const TKcObject&) = delete;

    TNotifyEvent ChangeCallback;

    bool Updating() const { return FUpdating; }
    // A flag, not a counter: the first EndUpdate ends the update.
    void BeginUpdate() { FUpdating = true; }
    void EndUpdate(bool notify)
    {
        FUpdating = false;
        if (notify)
            Change();
    }

    // An owned object changed; reported as a change of this one.
    virtual void NotifyChange(TObject* /*sender*/) { Change(); }
    virtual void Change()
    {
        if (!FUpdating && ChangeCallback)
            ChangeCallback(this);
    }

    const char* ClassName() const override { return "TKcObject"; }

protected:
    // Stores Value and reports the change, unless nothing changes.
    template <class T, class U>
    void SetField(T& field, const U& value)
    {
        if (field == static_cast<T>(value))
            return;
        field = static_cast<T>(value);
        Change();
    }

private:
    bool FUpdating = false;
};
