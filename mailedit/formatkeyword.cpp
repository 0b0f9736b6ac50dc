#include "mailedit/formatkeyword.h"

#include <QHash>

namespace scrivo {

std::optional<FormatKeyword> formatKeyword(const QString &text)
{
    static const QHash<QString, FormatKeyword> keywords = {
        {QStringLiteral("BOLD"), FormatKeyword::Bold},
        {QStringLiteral("ITALIC"), FormatKeyword::Italic},
        {QStringLiteral("UNDERLINE"), FormatKeyword::Underline},
        {QStringLiteral("BULLETS"), FormatKeyword::Bullets},
        {QStringLiteral("LEFTINDENT"), FormatKeyword::LeftIndent},
        {QStringLiteral("RIGHTINDENT"), FormatKeyword::RightIndent},
        {QStringLiteral("ALIGNLEFT"), FormatKeyword::AlignLeft},
        {QStringLiteral("ALIGNCENTER"), FormatKeyword::AlignCenter},
        {QStringLiteral("ALIGNRIGHT"), FormatKeyword::AlignRight},
        {QStringLiteral("FORECOLOR"), FormatKeyword::ForeColor},
        {QStringLiteral("BACKCOLOR"), FormatKeyword::BackColor},
        {QStringLiteral("FONTNAME"), FormatKeyword::FontName},
        {QStringLiteral("FONTSIZE"), FormatKeyword::FontSize},
    };
    const auto it = keywords.constFind(text);
    if (it == keywords.constEnd())
        return std::nullopt;
    return *it;
}

} // namespace scrivo
