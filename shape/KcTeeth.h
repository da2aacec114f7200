#pragma once

#include "KcObject.h"
#include "ShapeTypes.h"

#include <cstdint>

// The toothed edge that the teeth modes give a shape: Count teeth on the
// side named by Direction, Width deep on the left and right sides and
// Height deep on the top and bottom.
class TKcTeeth : public TKcObject {
public:
    std::uint8_t Count() const { return FCount; }
    TKcDirection Direction() const { return FDirection; }
    bool Offset() const { return FOffset; }
    bool SetPerCount() const { return FSetPerCount; }
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }

    void SetCount(std::uint8_t value) { SetField(FCount, value); }
    void SetDirection(TKcDirection value) { SetField(FDirection, value); }
    void SetOffset(bool value) { SetField(FOffset, value); }
    void SetSetPerCount(bool value) { SetField(FSetPerCount, value); }
    void SetWidth(int value) { SetField(FWidth, value); }
    void SetHeight(int value) { SetField(FHeight, value); }

    void Assign(const TPersistent& source) override;
    const char* ClassName() const override { return "TKcTeeth"; }

private:
    std::uint8_t FCount = 10;
    TKcDirection FDirection = tdRight;
    bool FOffset = true;
    bool FSetPerCount = true;
    int FWidth = 10;
    int FHeight = 0;
};
