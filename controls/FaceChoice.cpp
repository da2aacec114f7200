/*
 * Keeps one process-wide runner in a function-local static; setting it swaps, so the caller can
 * restore the old one.
 */
#include "FaceChoice.h"

namespace {

TFaceChoiceRunner& Runner()
{
    static TFaceChoiceRunner runner;
    return runner;
}

} // namespace

TFaceChoiceRunner SetFaceChoiceRunner(TFaceChoiceRunner runner)
{
    std::swap(runner, Runner());
    return runner;
}

const TFaceChoiceRunner& FaceChoiceRunner() { return Runner(); }
