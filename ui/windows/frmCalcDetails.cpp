#include "ui/windows/frmCalcDetails.h"

#include "table/CalcDetails.h"
#include "ui/widgets/Accessibility.h"
#include "ui/widgets/ControlNames.h"
#include "ui/widgets/EntryFilters.h"
#include "ui/widgets/KeyAscii.h"
#include "ui/widgets/Twips.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <iterator>

frmCalcDetails::frmCalcDetails(CalcDetails &details, QWidget *parent)
    : FormDialog(8490, 2670, parent), details_(details)
{
    setObjectName(QStringLiteral("frmCalcDetails"));
    setWindowTitle(tr("Calculation"));
    const auto place = [this](QWidget *w, const QString &name, int l, int t, int wd, int h) {
        w->setObjectName(name);
        w->setGeometry(twipsRect(l, t, wd, h, this));
    };
    lblDescription_ = new QLabel(tr("&Description"), this);
    place(lblDescription_, QStringLiteral("lblDescription"), 120, 300, 1335, 255);
    txtDescription_ = new QLineEdit(this);
    place(txtDescription_, QStringLiteral("txtDescription"), 1560, 300, 4755, 345);
    txtDescription_->setMaxLength(CalcDetails::DescriptionMaxLength);
    lblDescription_->setBuddy(txtDescription_);

    lblNumber_ = new QLabel(tr("&Number"), this);
    place(lblNumber_, QStringLiteral("lblNumber"), 120, 840, 1335, 255);
    txtNumber_ = new QLineEdit(this);
    txtNumber_->setLayoutDirection(Qt::LeftToRight); // a number reads left to right in any layout
    place(txtNumber_, controlName({Desktop::Control::NumberBox}), 1560, 840, 3315, 345);
    // The number box's length limit is part of its filter: it holds for typing only,
    // so a longer number put there from the table is shown and written back whole.
    txtNumber_->installEventFilter(this);
    lblNumber_->setBuddy(txtNumber_);

    cmdCalculate_ = new QPushButton(tr("&Calculate"), this);
    place(cmdCalculate_, QStringLiteral("cmdCalculate"), 6780, 180, 1335, 435);
    cmdCancel_ = new QPushButton(tr("&Cancel"), this);
    place(cmdCancel_, QStringLiteral("cmdCancel"), 6780, 840, 1335, 435);
    for (QPushButton *b : {cmdCalculate_, cmdCancel_}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }

    frame_ = new QGroupBox(tr("&Operator"), this);
    place(frame_, QStringLiteral("Frame"), 420, 1380, 6015, 975);
    const int lefts[] = {300, 1740, 3360, 4860};
    for (int i = 0; i < CalcDetails::Choices; ++i) {
        auto *o = new QRadioButton(Operators::choiceCaption(i), frame_);
        o->setObjectName(QStringLiteral("OptOperator_%1").arg(i));
        // Said in words: a screen reader reads "x" as a letter and "/" as "slash".
        o->setAccessibleName(spokenOperator(Operators::choiceCaption(i).toUpper()));
        o->setGeometry(twipsRect(lefts[i], 420, 1000, 360, this));
        options_[static_cast<size_t>(i)] = o;
    }

    setTabOrder(txtDescription_, txtNumber_);
    setTabOrder(txtNumber_, cmdCalculate_);
    setTabOrder(cmdCalculate_, cmdCancel_);
    // The operators are one stop of Tab, at the chosen one; the arrows move
    // within them (the event filter).
    setTabOrder(cmdCancel_, options_[0]);
    for (size_t i = 1; i < CalcDetails::Choices; ++i)
        setTabOrder(options_[i - 1], options_[i]);
    for (QRadioButton *o : options_)
        o->installEventFilter(this);

    connect(cmdCalculate_, &QPushButton::clicked, this, &frmCalcDetails::calculate);
    connect(cmdCancel_, &QPushButton::clicked, this, &QDialog::reject);
    load();
    // Installed after load: the texts from the table are taken as they are.
    txtNumber_->setValidator(new NumberFilter(txtNumber_));
    txtDescription_->setValidator(new CodePageFilter(txtDescription_));
}

void frmCalcDetails::load()
{
    txtDescription_->setText(details_.txtDescription);
    txtNumber_->setText(details_.txtNumber);
    txtNumber_->setEnabled(details_.txtNumberEnabled);
    lblNumber_->setEnabled(details_.lblNumberEnabled);
    frame_->setEnabled(details_.FrameEnabled);
    for (size_t i = 0; i < CalcDetails::Choices; ++i) {
        QRadioButton *o = options_[i];
        o->setEnabled(details_.OptEnabled[i]);
        // Exclusive buttons cannot all be cleared while they are exclusive.
        o->setAutoExclusive(false);
        o->setChecked(details_.OptValue[i]);
        o->setAutoExclusive(true);
    }
}

void frmCalcDetails::store()
{
    details_.txtDescription = txtDescription_->text();
    details_.txtNumber = txtNumber_->text();
    for (size_t i = 0; i < CalcDetails::Choices; ++i)
        details_.OptValue[i] = options_[i]->isChecked();
}

void frmCalcDetails::calculate()
{
    store();
    if (details_.cmdCalculate_Click())
        accept();
}

bool frmCalcDetails::eventFilter(QObject *watched, QEvent *event)
{
    if (std::find(options_.begin(), options_.end(), watched) != options_.end()) {
        if (event->type() == QEvent::KeyPress) {
            const auto *key = static_cast<QKeyEvent *>(event);
            if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) { // out of the group at once
                const bool forward = key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier);
                QWidget *next = forward ? options_.back() : options_.front();
                for (int hops = 0; hops < 64; ++hops) { // the dialog's chain, round to its start
                    next = forward ? next->nextInFocusChain() : next->previousInFocusChain();
                    const bool option = std::find(options_.begin(), options_.end(), next) != options_.end();
                    if (next != this && !option && next->isEnabled() && next->isVisibleTo(this) &&
                        (next->focusPolicy() & Qt::TabFocus)) {
                        next->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
                        break;
                    }
                }
                return true;
            }
        } else if (event->type() == QEvent::FocusIn) {
            const auto reason = static_cast<QFocusEvent *>(event)->reason();
            const auto chosen = std::find_if(options_.begin(), options_.end(),
                                             [](QRadioButton *o) { return o->isChecked() && o->isEnabled(); });
            if ((reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) && chosen != options_.end() &&
                *chosen != watched)
                (*chosen)->setFocus(reason); // Tab comes to the chosen operator
        }
    }
    if (watched == txtNumber_ && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Ctrl+V types the control character 22, which the filter refuses like every other.
        if (key->matches(QKeySequence::Paste))
            return true;
        const int typed = keyAsciiOf(key);
        if (typed != 0) {
            const bool hasSel = txtNumber_->hasSelectedText();
            const int start = hasSel ? txtNumber_->selectionStart() : txtNumber_->cursorPosition();
            const int length = hasSel ? static_cast<int>(txtNumber_->selectedText().size()) : 0;
            int ascii = typed;
            if (!CalcDetails::numberKeyAccepted(txtNumber_->text(), start, length, ascii))
                return true; // refused characters are swallowed silently
            if (ascii != typed) {
                txtNumber_->insert(QString(QChar(ascii))); // the point, as the locale writes it
                return true;
            }
        }
    }
    return FormDialog::eventFilter(watched, event);
}
