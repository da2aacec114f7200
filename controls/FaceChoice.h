#pragma once

#include <QString>

#include <functional>
#include <optional>

// A face for the pattern's letters: an installed family in one of its
// styles as fontconfig names them (empty: the family's regular face), or
// the stencil face when the family is empty.
struct TFaceChoice {
    QString Family;
    QString Style;

    bool operator==(const TFaceChoice&) const = default;
};

// How the window asks for a face: the face chooser as a person answers it,
// or, while a test has set one, an answer of its own. Current is the face
// the pattern has, Name the text it draws. None when the choice is
// cancelled.
using TFaceChoiceRunner = std::function<std::optional<TFaceChoice>(const TFaceChoice& current, const QString& name)>;

// The runner in force (empty: the real chooser); returns the previous one.
TFaceChoiceRunner SetFaceChoiceRunner(TFaceChoiceRunner runner);
const TFaceChoiceRunner& FaceChoiceRunner();
