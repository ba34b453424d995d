// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// An editable drop-down list that completes what is typed from its entries,
// the way the classic Windows drop-down combo box does. QComboBox alone keeps
// an entry selected while the text says something else, completes only with
// its own popup, and cannot show typed text with no entry selected, so this
// class takes over the bookkeeping between the text and the selected entry.
#pragma once

#include <QComboBox>
#include <QString>
#include <QStringList>

class QInputMethodEvent;
class QKeyEvent;

namespace platform {

class TComboBox : public QComboBox {
    Q_OBJECT

public:
    explicit TComboBox(QWidget* parent = nullptr);

    // The selected entry, -1 for none. Setting it shows the entry's caption;
    // -1 or an index outside the list selects nothing and empties the text.
    // Changes made from code never raise Change.
    int ItemIndex() const { return currentIndex(); }
    void SetItemIndex(int index);

    // Appends an entry (the list is never sorted). Adding selects nothing and
    // leaves the text alone.
    void AddItem(const QString& caption);
    // Appends the entries in one step, as AddItem would one at a time: the
    // model takes them in one insertion, so a long list costs one update of
    // the view, not one per entry.
    void AddItems(const QStringList& captions);
    int Count() const { return count(); }
    QString Text() const;

signals:
    // Raised once for each pick from the list (mouse, keyboard in the open
    // list, Up/Down and the like in the closed box) and once for each edit of
    // the text by the user. ItemIndex and Text are up to date when it is raised.
    void Change();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    // What kind of input produced an edit: the rules for the selected entry
    // differ between typing, Backspace and everything else.
    enum class TEdit { Other, Typing, Backspace };

    void BeginInput(TEdit kind);
    void EndInput();
    void TextEdited();
    void ApplyEdit(TEdit kind);
    int FindCaption(const QString& text, bool prefixOnly) const;
    void SelectWithText(int index, const QString& text, int anchor, int cursor);
    void SelectKeepingText(int index);

    bool inInput_ = false;  // an input event is being handled
    bool edited_ = false;   // ... and it changed the text
    TEdit inputKind_ = TEdit::Other;
};

}  // namespace platform
