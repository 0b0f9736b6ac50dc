#pragma once

#include <QString>
#include <optional>

namespace scrivo {

// The keywords of FormatText, matched exactly, letter case included.
enum class FormatKeyword
{
    Bold,
    Italic,
    Underline,
    Bullets,
    LeftIndent,
    RightIndent,
    AlignLeft,
    AlignCenter,
    AlignRight,
    ForeColor,
    BackColor,
    FontName,
    FontSize,
};

std::optional<FormatKeyword> formatKeyword(const QString &text);

} // namespace scrivo
