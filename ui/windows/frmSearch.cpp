/*
 * Builds the search dialog: a description box limited to MaxLength characters, plus Search and
 * Cancel buttons. Search hands the typed text to the action given at construction, then accepts
 * the dialog. Cancel rejects it.
 */
#include "ui/windows/frmSearch.h"

#include "ui/widgets/TextBox.h"
#include "ui/widgets/Twips.h"

#include <QLabel>
#include <QPushButton>

frmSearch::frmSearch(TableDialogs::SearchAction action, QWidget *parent)
    : FormDialog(7365, 1800, parent), search_(std::move(action))
{
    setObjectName(QStringLiteral("frmSearch"));
    setWindowTitle(tr("Quillomark Information Technology Search"));
    auto *label = new QLabel(tr("&Description"), this);
    label->setObjectName(QStringLiteral("lblSearchDescription"));
    label->setGeometry(twipsRect(180, 300, 1395, 255, this));
    txt_ = new TextBox(MaxLength, this);
    txt_->setObjectName(QStringLiteral("txtSearchDescription"));
    txt_->setGeometry(twipsRect(1800, 300, 3135, 765, this));
    label->setBuddy(txt_);
    auto *search = new QPushButton(tr("&Search"), this);
    search->setObjectName(QStringLiteral("cmdSearchDescription"));
    search->setGeometry(twipsRect(5640, 300, 1335, 435, this));
    auto *cancel = new QPushButton(tr("&Cancel"), this);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    cancel->setGeometry(twipsRect(5640, 960, 1335, 435, this));
    // Not auto-default, so neither button becomes the default just by taking the focus.
    for (QPushButton *b : {search, cancel})
        b->setAutoDefault(false);
    setTabOrder(txt_, search);
    setTabOrder(search, cancel);
    connect(search, &QPushButton::clicked, this, &frmSearch::runSearch);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

QString frmSearch::text() const { return txt_->text(); }

void frmSearch::runSearch()
{
    // The action gets the text and a callback that hides this dialog, so it can take the dialog
    // off screen while it still runs; accept follows only once the action returns.
    search_(text(), [this] { hide(); });
    accept();
}
