#pragma once

#include <QIcon>
#include <QKeySequence>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariant>
#include <QWidget>


namespace commandbar {

// What a tool is; the numbers are the command bar's codes as the suite's
// windows give them.
enum class ToolKind : int
{
    Button = 0,
    DropDown = 1, // a button with a drop-down part that opens its sub-band
    List = 2,     // a drop-down list of entries
    Text = 4,     // shows its caption as a text
    Separator = 5,
    HostedControl = 6, // shows a control of the window
};

enum class DisplayStyle : int
{
    Default = 0, // the picture where there is one, else the caption
    CaptionOnly = 1,
    PictureOnly = 2,
    PictureAndCaption = 3,
};

// One command of a command bar. A tool placed on several bands (a menu item
// and its toolbar button) is one tool: its state shows in every place, and a
// click in any place is a click on this tool. Sizes are in twips.
class Tool : public QObject
{
    Q_OBJECT
public:
    static constexpr int CaptionBeside = 4; // caption position: beside the picture

    Tool(long id, const QString &name, QObject *parent = nullptr);

    long id() const { return m_id; }
    QString name() const { return m_name; }

    // "&" marks the access key.
    QString caption() const { return m_caption; }
    void setCaption(const QString &caption);
    QString tipText() const { return m_tipText; }
    void setTipText(const QString &tip);
    QString category() const { return m_category; }
    void setCategory(const QString &category);
    ToolKind kind() const { return m_kind; }
    void setKind(ToolKind kind);
    // The band this tool opens: a menu's drop-down, a sub-menu, the drop-down part of a button.
    QString subBand() const { return m_subBand; }
    void setSubBand(const QString &bandName);

    QIcon picture() const { return m_picture; }
    // Pixels of `maskColour`, when one is given, are transparent.
    void setPicture(const QImage &bitmap, const QColor &maskColour = QColor());

    // Key texts as the suite writes them: "Control+N", "Alt+F4", "F7".
    QStringList shortcuts() const { return m_shortcuts; }
    void setShortcuts(const QStringList &keyTexts);
    QList<QKeySequence> keySequences() const;

    bool checked() const { return m_checked; }
    void setChecked(bool checked);
    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    bool visible() const { return m_visible; }
    void setVisible(bool visible);

    DisplayStyle displayStyle() const { return m_displayStyle; }
    void setDisplayStyle(DisplayStyle style);
    int captionPosition() const { return m_captionPosition; }
    void setCaptionPosition(int position);
    // 0: the bar sizes the tool.
    int width() const { return m_width; }
    void setWidth(int twips);

    // Shown in the tool's place; not owned. It can stand in one place only.
    QWidget *hostedControl() const { return m_hostedControl; }
    void setHostedControl(QWidget *control);

    QVariant tag() const { return m_tag; }
    void setTag(const QVariant &tag) { m_tag = tag; }

    // A list tool's entries, its chosen entry (-1: none) and the text of its
    // edit field, which choosing an entry sets.
    QStringList items() const { return m_items; }
    void addItem(const QString &text);
    void clearItems();
    int listIndex() const { return m_listIndex; }
    void setListIndex(int index);
    QString text() const { return m_text; }
    void setText(const QString &text);

signals:
    void changed();

private:
    template <typename T> void set(T &field, const T &value);

    long m_id;
    QString m_name;
    QString m_caption;
    QString m_tipText;
    QString m_category;
    ToolKind m_kind = ToolKind::Button;
    QString m_subBand;
    QIcon m_picture;
    QStringList m_shortcuts;
    bool m_checked = false;
    bool m_enabled = true;
    bool m_visible = true;
    DisplayStyle m_displayStyle = DisplayStyle::Default;
    int m_captionPosition = 0;
    int m_width = 0;
    QPointer<QWidget> m_hostedControl;
    QVariant m_tag;
    QStringList m_items;
    int m_listIndex = -1;
    QString m_text;
};

// A key text of the suite ("Control+N") as a key sequence; empty when it names no key.
QKeySequence keySequenceFromText(const QString &keyText);

} // namespace commandbar
