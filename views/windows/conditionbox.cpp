#include "views/windows/conditionbox.h"

#include "platform/style/colours.h"

#include <QTextBlock>
#include <QTextCursor>

namespace viewwindows {

namespace style = platform::style;

ConditionBox::ConditionBox(QWidget *parent) : QTextEdit(parent)
{
    setAcceptRichText(false);
    setTabChangesFocus(true);
}

void ConditionBox::setText(const QString &text)
{
    setPlainText(text);
    colourRange(0, int(text.size()), Black);
    moveToEnd();
}

quint32 ConditionBox::colourAt(int position) const
{
    QTextCursor c(document());
    c.setPosition(position);
    c.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
    const QBrush brush = c.charFormat().foreground();
    return brush.style() == Qt::NoBrush ? Black : style::toBgr(brush.color());
}

void ConditionBox::insert(const QString &text, quint32 colour)
{
    QTextCursor c = textCursor();
    QTextCharFormat format;
    format.setForeground(style::fromBgr(colour));
    c.insertText(text, format);
    setTextCursor(c);
}

void ConditionBox::colourRange(int start, int length, quint32 colour)
{
    QTextCursor c(document());
    c.setPosition(start);
    c.setPosition(start + length, QTextCursor::KeepAnchor);
    QTextCharFormat format;
    format.setForeground(style::fromBgr(colour));
    c.mergeCharFormat(format);
}

void ConditionBox::moveToEnd()
{
    QTextCursor c = textCursor();
    c.movePosition(QTextCursor::End);
    setTextCursor(c);
}

void ConditionBox::insertOperand(const QString &objectType, const QString &caption)
{
    insert(QLatin1Char(' ') + objectType.trimmed() + QLatin1Char('.') + caption.trimmed(), Black);
}

void ConditionBox::insertOperator(const QString &caption)
{
    const QString word = caption.trimmed();
    if (text().trimmed().isEmpty()) {
        insert(word, Black);
        colourRange(0, int(word.size()), Green);
        moveToEnd();
    } else {
        insert(QStringLiteral(" "), Black);
        insert(word, Green);
    }
    insert(QStringLiteral(" "), Black);
}

void ConditionBox::insertValue(const QString &value, bool flagged)
{
    moveToEnd();
    if (flagged) {
        insert(QStringLiteral(" "), Black);
        insert(value.trimmed(), Red);
        insert(QStringLiteral(" "), Black);
    } else {
        insert(QLatin1Char(' ') + value.trimmed(), Black);
    }
}

void ConditionBox::insertConnective(const QString &caption)
{
    moveToEnd();
    insert(QStringLiteral(" "), Black);
    insert(caption, Blue);
    insert(QStringLiteral(" "), Black);
}

void ConditionBox::insertParameter()
{
    const QString t = text();
    int count = 0;
    for (qsizetype at = t.indexOf(QLatin1String("Parameter"), 0, Qt::CaseInsensitive); at >= 0;
         at = t.indexOf(QLatin1String("Parameter"), at + 1, Qt::CaseInsensitive))
        ++count;
    insertConnective(QStringLiteral("Parameter") + QString::number(count + 1));
}

void ConditionBox::insertTyped(const QString &value)
{
    moveToEnd();
    insert(QLatin1Char(' ') + value.trimmed() + QLatin1Char(' '), Black);
}

void ConditionBox::undoLastWord()
{
    const QString t = text();
    // The last blank of the trimmed text, counted on the untrimmed one: a
    // leading blank stays, and so does the blank before the dropped word.
    const int keep = int(t.trimmed().lastIndexOf(QLatin1Char(' '))) + 1;
    QTextCursor c(document());
    c.setPosition(keep);
    c.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    c.removeSelectedText();
    moveToEnd();
}

QList<int> ConditionBox::wholeWords(const QString &word) const
{
    QList<int> found;
    const QString t = text();
    if (word.isEmpty())
        return found;
    for (qsizetype at = t.indexOf(word, 0, Qt::CaseInsensitive); at >= 0;
         at = t.indexOf(word, at + 2, Qt::CaseInsensitive)) {
        const qsizetype after = at + word.size();
        if ((at == 0 || t.at(at - 1) == QLatin1Char(' ')) &&
            (after >= t.size() || t.at(after) == QLatin1Char(' ')))
            found << int(at);
    }
    return found;
}

void ConditionBox::colourCondition(const QStringList &keywords, const QStringList &operators)
{
    for (const QString &word : keywords)
        for (int at : wholeWords(word))
            colourRange(at, int(word.size()), Red);
    for (const QString &word : operators)
        for (int at : wholeWords(word))
            colourRange(at, int(word.size()), Green);
    moveToEnd();
    int last = -1;
    for (const char *word : {"And", "Or", "Not", "(", ")"}) {
        const QString w = QLatin1String(word);
        last = -1;
        for (int at : wholeWords(w)) {
            if (colourAt(at) == Black)
                colourRange(at, int(w.size()), Blue);
            last = at;
        }
    }
    if (last >= 0) {
        QTextCursor c = textCursor();
        c.setPosition(last);
        setTextCursor(c);
    }
    QTextCharFormat black;
    black.setForeground(style::fromBgr(Black));
    setCurrentCharFormat(black);
}

} // namespace viewwindows
