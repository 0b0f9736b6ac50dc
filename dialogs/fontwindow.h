#pragma once

#include "dialogs/dialogframe.h"

#include <QDialog>
#include <QFontDatabase>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace rowlane {
class FListView;
class ListViewCtrl;
} // namespace rowlane

namespace pickwell {

// The font dialog, `font_view`: face, style and size lists with their boxes,
// underline and strikethrough for the sample only, and a sample. It is preset
// from the library's font, and OK writes the selected face, style and size
// back. A preset that matches no entry keeps its value unless the user picks
// in that list; typing into a box selects the entry it names.
class FontWindow : public QDialog
{
    Q_OBJECT
public:
    explicit FontWindow(const QStringList &families = QFontDatabase::families());
    ~FontWindow() override;

    // Reads the presets from the library's font; run before the window shows.
    void load();

    rowlane::ListViewCtrl *faceList() const { return m_lists[0]; }
    rowlane::ListViewCtrl *styleList() const { return m_lists[1]; }
    rowlane::ListViewCtrl *sizeList() const { return m_lists[2]; }
    QLineEdit *faceBox() const { return m_boxes[0]; }
    QLineEdit *styleBox() const { return m_boxes[1]; }
    QLineEdit *sizeBox() const { return m_boxes[2]; }
    QCheckBox *underlineBox() const { return m_underline; }
    QCheckBox *strikeBox() const { return m_strike; }
    QLabel *sample() const { return m_sample; }
    QPushButton *okButton() const { return m_ok; }
    QPushButton *cancelButton() const { return m_cancel; }

    QStringList entries(int list) const;
    QString selected(int list) const;
    // Selects the entry and chooses it as a click does; false when it is not listed.
    bool choose(int list, const QString &text);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fill(int list, const QStringList &texts);
    int find(int list, const QString &text, bool prefix) const;
    void select(int list, int row);
    void chosen(int list);
    void typed(int list);
    void confirm();

    std::unique_ptr<DialogFrame> m_frame;
    rowlane::FListView *m_views[3] = {};
    rowlane::ListViewCtrl *m_lists[3] = {};
    QLineEdit *m_boxes[3] = {};
    // A preset that matched no entry, kept until the user picks in that list.
    bool m_keep[3] = {};
    QCheckBox *m_underline = nullptr;
    QCheckBox *m_strike = nullptr;
    QLabel *m_sample = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
    QList<int> m_sizes;
};

} // namespace pickwell
