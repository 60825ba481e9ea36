// `TextLabel`: a UI graphic showing a line or block of text, as data for the renderer: the text,
// its size in canvas units, its colour (dark grey by default) and where in its rectangle it sits.
// Relies on graphic.h.
#pragma once

#include "platform/serialization/type_desc.h"
#include "platform/ui/graphic.h"

#include <span>
#include <string>

namespace platform {

enum class TextAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};
std::span<const EnumName> EnumNamesOf(TextAlignment);

class TextLabel final : public Graphic {
    TUFT_SCRIPT(TextLabel)
public:
    TextLabel() : Graphic(Rgba(0.196f, 0.196f, 0.196f, 1.0f)) {}

    const std::string& Text() const { return m_text; }
    void SetText(std::string text) { m_text = std::move(text); }
    // At least 1.
    int FontSize() const { return m_fontSize; }
    void SetFontSize(int size) { m_fontSize = size > 1 ? size : 1; }
    TextAlignment Alignment() const { return m_alignment; }
    void SetAlignment(TextAlignment alignment) { m_alignment = alignment; }

    // The graphic's, then "text", "fontSize", "alignment".
    void VisitFields(FieldVisitor& visitor) override;

private:
    std::string m_text;
    int m_fontSize = 14;
    TextAlignment m_alignment = TextAlignment::UpperLeft;
};

} // namespace platform
