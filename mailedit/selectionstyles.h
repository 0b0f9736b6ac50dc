#pragma once

#include <QFont>
#include <QList>
#include <QString>
#include <QVariant>

class QTextCursor;

namespace scrivo {

// The styles of a rich selection as the editor reports them to its host: each flag
// is 1 when it holds over the whole selection and 0 otherwise (mixed counts as 0);
// the font name and size are null when they differ within the selection. An empty
// selection reports the style at the caret.
class SelectionStyles
{
public:
    struct Report
    {
        QString style;
        QVariant value;
    };

    static SelectionStyles read(const QTextCursor &selection, const QFont &defaultFont);

    bool bold() const { return m_bold; }
    bool italic() const { return m_italic; }
    bool underline() const { return m_underline; }
    bool bullets() const { return m_bullets; }

    // The nine reports in the order the host receives them.
    QList<Report> reports() const;

private:
    bool m_bold = true;
    bool m_italic = true;
    bool m_underline = true;
    bool m_alignLeft = true;
    bool m_alignCenter = true;
    bool m_alignRight = true;
    bool m_bullets = true;
    QVariant m_fontName;
    QVariant m_fontSize;
};

} // namespace scrivo
