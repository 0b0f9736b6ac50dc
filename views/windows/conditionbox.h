#pragma once

#include <QStringList>
#include <QTextEdit>

namespace viewwindows {

// The condition being composed, as the user reads it: words separated by
// blanks, each coloured by how it was put in. The colours are for the eye
// only; what is stored is the plain text.
class ConditionBox : public QTextEdit
{
    Q_OBJECT
public:
    // Colours as the suite writes them (red in the lowest byte).
    static constexpr quint32 Black = 0x000000;
    static constexpr quint32 Green = 0x00FF00; // operators
    static constexpr quint32 Red = 0x0000FF;   // constant words and flagged values
    static constexpr quint32 Blue = 0xFF0000;  // connectives, brackets, placeholders

    explicit ConditionBox(QWidget *parent = nullptr);

    QString text() const { return toPlainText(); }
    // Loads a stored condition in black; the caller recolours it.
    void setText(const QString &text);
    // The colour of the character at `position` (from 0).
    quint32 colourAt(int position) const;

    // At the insertion point: a blank and "type.caption".
    void insertOperand(const QString &objectType, const QString &caption);
    // At the insertion point, green; the first one of a condition has no blank before.
    void insertOperator(const QString &caption);
    // At the end: a flagged value red between blanks, any other after one blank.
    void insertValue(const QString &text, bool flagged);
    // At the end, blue between blanks: "And", "Or", "Not", "(", ")".
    void insertConnective(const QString &caption);
    // At the end, blue: Parameter<n>, n one more than the placeholders written.
    void insertParameter();
    // At the end, black between blanks: a value typed and quoted by the caller.
    void insertTyped(const QString &text);
    // Drops the last word; the rest keeps its colours. The caller recolours.
    void undoLastWord();
    // Whole words: keywords red, operator captions green, then connectives
    // and brackets blue where they are still black.
    void colourCondition(const QStringList &keywords, const QStringList &operators);

    void moveToEnd();

private:
    void insert(const QString &text, quint32 colour);
    void colourRange(int start, int length, quint32 colour);
    // Starts of the whole-word matches of `word`, ignoring case.
    QList<int> wholeWords(const QString &word) const;
};

} // namespace viewwindows
