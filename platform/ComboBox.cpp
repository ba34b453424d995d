// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/ComboBox.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QMetaObject>
#include <QSize>

#include <utility>

namespace platform {

namespace {

// The list's rows are this tall where the font fits in them; a taller font
// keeps the style's own row height rather than being clipped.
constexpr int kItemHeight = 13;

// Rows 13 pixels high when the font's line fits in them; otherwise the
// style's own height, so no text is clipped. Only the height changes: the
// width the style gives a row still decides how wide the list opens.
class RowHeightDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        if (QFontMetrics(option.font).height() <= kItemHeight) size.setHeight(kItemHeight);
        return size;
    }
};

// The end of the selection away from the caret (the caret itself when
// nothing is selected), so a selection can be put back the way it ran.
int SelectionAnchor(const QLineEdit* edit) {
    const int cursor = edit->cursorPosition();
    if (!edit->hasSelectedText()) return cursor;
    return cursor == edit->selectionStart() ? edit->selectionEnd() : edit->selectionStart();
}

}  // namespace

TComboBox::TComboBox(QWidget* parent) : QComboBox(parent) {
    setEditable(true);
    // Text the user types is never added to the list, and completion is done
    // here, in the edit itself, instead of in Qt's completer popup.
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);
    // Rows are measured only when the list opens, not per entry as it is
    // filled: start-up adds every installed voice.
    view()->setItemDelegate(new RowHeightDelegate(view()));

    QLineEdit* edit = lineEdit();
    // When editing finishes, QComboBox selects the entry whose caption equals
    // the text (and reports it as a pick); here the entry follows the text's
    // own rules as it is edited, and leaving the box is not a pick.
    disconnect(edit, &QLineEdit::editingFinished, this, nullptr);
    connect(edit, &QLineEdit::textEdited, this, &TComboBox::TextEdited);
    // QComboBox reports every pick from the list or by the arrow keys and the
    // wheel as activated, and never a change made from code.
    connect(this, &QComboBox::activated, this, &TComboBox::Change);
    // Keys and input-method text arrive at the combo box (the edit's focus
    // proxy) and only then reach the edit; events sent to the edit directly
    // are routed the same way, so that every edit is seen as a whole.
    edit->installEventFilter(this);
}

QString TComboBox::Text() const { return lineEdit()->text(); }

// QComboBox shows the entry's caption (or empties the text for none) even
// when the index does not change, and reports no pick for it.
void TComboBox::SetItemIndex(int index) { setCurrentIndex(index); }

void TComboBox::AddItem(const QString& caption) { AddItems(QStringList{caption}); }

void TComboBox::AddItems(const QStringList& captions) {
    // QComboBox selects the first entry added to an empty list and shows its
    // caption; here a new entry is just one more choice.
    const QLineEdit* edit = lineEdit();
    const int index = currentIndex();
    const QString text = edit->text();
    const int anchor = SelectionAnchor(edit);
    const int cursor = edit->cursorPosition();
    insertItems(count(), captions);
    if (currentIndex() != index) SelectWithText(index, text, anchor, cursor);
}

bool TComboBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lineEdit() &&
        (event->type() == QEvent::KeyPress || event->type() == QEvent::InputMethod)) {
        QCoreApplication::sendEvent(this, event);
        return true;
    }
    return QComboBox::eventFilter(watched, event);
}

void TComboBox::keyPressEvent(QKeyEvent* event) {
    // A key with Ctrl or Meta held is a command (paste, cut, undo) even when
    // the event carries the letter's text.
    const bool command = event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier);
    TEdit kind = TEdit::Other;
    if (event->key() == Qt::Key_Backspace)
        kind = TEdit::Backspace;
    else if (!command && !event->text().isEmpty() && event->text().at(0).isPrint())
        kind = TEdit::Typing;
    BeginInput(kind);
    QComboBox::keyPressEvent(event);
    EndInput();
}

void TComboBox::inputMethodEvent(QInputMethodEvent* event) {
    BeginInput(event->commitString().isEmpty() ? TEdit::Other : TEdit::Typing);
    QComboBox::inputMethodEvent(event);
    EndInput();
}

void TComboBox::BeginInput(TEdit kind) {
    inInput_ = true;
    edited_ = false;
    inputKind_ = kind;
}

// The edit is finished with the event by now, so the text can be completed
// and the entry selected without rewriting the text under the edit's feet.
void TComboBox::EndInput() {
    inInput_ = false;
    if (std::exchange(edited_, false)) ApplyEdit(inputKind_);
}

void TComboBox::TextEdited() {
    edited_ = true;
    if (inInput_) return;  // handled when the input event ends
    // An edit that came some other way (text dropped or pasted with the
    // mouse) is handled once the edit has finished with it.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (std::exchange(edited_, false)) ApplyEdit(TEdit::Other);
        },
        Qt::QueuedConnection);
}

// Typing completes: the text up to the caret (there is no selection just
// after typing) is looked up as the start of a caption, and the first entry
// that starts so is selected, its caption shown with the rest selected so
// that typing on replaces it. Backspace selects nothing, even when what is
// left spells a caption, so the user can back out of a completion. Any other
// edit (Delete, cut, paste, undo, no completion found) selects the first
// entry whose caption equals the text, ignoring case, and keeps the text as
// it was edited.
void TComboBox::ApplyEdit(TEdit kind) {
    QLineEdit* edit = lineEdit();
    const QString text = edit->text();
    if (kind == TEdit::Typing && !edit->hasSelectedText()) {
        const QString typed = text.left(edit->cursorPosition());
        const int index = typed.isEmpty() ? -1 : FindCaption(typed, true);
        if (index >= 0) {
            const QString caption = itemText(index);
            SelectWithText(index, caption, typed.size(), caption.size());
            emit Change();
            return;
        }
    }
    SelectKeepingText(kind == TEdit::Backspace ? -1 : FindCaption(text, false));
    emit Change();
}

int TComboBox::FindCaption(const QString& text, bool prefixOnly) const {
    for (int i = 0; i < count(); ++i) {
        const QString caption = itemText(i);
        if (prefixOnly ? caption.startsWith(text, Qt::CaseInsensitive)
                       : caption.compare(text, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

// Selects the entry while the edit shows `text`, selected from `anchor` to
// the caret at `cursor`. QComboBox rewrites the text whenever its current
// index changes, so the text is put back after it.
void TComboBox::SelectWithText(int index, const QString& text, int anchor, int cursor) {
    QLineEdit* edit = lineEdit();
    if (index != currentIndex()) setCurrentIndex(index);
    if (edit->text() != text) edit->setText(text);
    edit->setSelection(anchor, cursor - anchor);
}

void TComboBox::SelectKeepingText(int index) {
    const QLineEdit* edit = lineEdit();
    SelectWithText(index, edit->text(), SelectionAnchor(edit), edit->cursorPosition());
}

}  // namespace platform
