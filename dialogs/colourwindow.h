#pragma once

#include "dialogs/dialogframe.h"

#include <QDialog>
#include <QList>
#include <memory>

class QLabel;
class QPushButton;
class QScrollBar;

namespace pressel {
class FlatButton;
}

namespace pickwell {

// The colour dialog, `color`: 48 basic colours, 16 custom slots kept in the
// table `color` of the library's connection, and (after "Custom Colors") a
// panel that mixes red, green and blue into the preview. OK stores the
// preview's colour as the library's chosen colour; Cancel and the close box
// leave it as it was.
class ColourWindow : public QDialog
{
    Q_OBJECT
public:
    static constexpr int BasicCount = 48;
    static constexpr int SlotCount = 64; // 48 basic, then 16 custom slots

    ColourWindow();
    ~ColourWindow() override;

    pressel::FlatButton *colourButton(int index) const { return m_colours.value(index); }
    QPushButton *customButton() const { return m_custom; }
    QPushButton *addButton() const { return m_add; }
    QPushButton *okButton() const { return m_ok; }
    QPushButton *cancelButton() const { return m_cancel; }
    QScrollBar *mixer(int index) const { return m_mixers.value(index); } // 0 red, 1 green, 2 blue
    quint32 preview() const { return m_preview; }
    int selectedSlot() const { return m_slot; }
    bool widened() const { return m_widened; }

    static quint32 basicColour(int index);

private:
    void readCustomColours();
    void colourClicked(int index);
    void setPreview(quint32 colour);
    void mixed();
    void widen();
    void addCustom();
    void confirm();

    std::unique_ptr<DialogFrame> m_frame;
    QList<pressel::FlatButton *> m_colours;
    QList<QScrollBar *> m_mixers;
    QLabel *m_sample = nullptr;
    QPushButton *m_custom = nullptr;
    QPushButton *m_add = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
    quint32 m_preview = 0xFFFFFF;
    int m_slot = 0;
    bool m_widened = false;
};

} // namespace pickwell
