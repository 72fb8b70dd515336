// The logo, the Edit, Delete and Search picture buttons, the label of the table
// and the controls that are present but not shown.

#include "ui/windows/frmCalc.h"

#include "engine/Calculator.h"
#include "engine/Desktop.h"
#include "ui/widgets/GridView.h"
#include "ui/widgets/PictureBox.h"
#include "ui/widgets/Twips.h"

#include <QLabel>
#include <QPushButton>

namespace {

// A label whose click, like its access key, gives the focus to its buddy.
class BuddyLabel : public QLabel
{
    Q_OBJECT
public:
    using QLabel::QLabel;

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // The base handling runs first; with no buddy set, the click does only what a plain label
        // does.
        QLabel::mouseReleaseEvent(event);
        if (buddy())
            buddy()->setFocus(Qt::MouseFocusReason);
    }
};

} // namespace

void frmCalc::buildPictures(QWidget *client)
{
    auto *logo = new PictureBox(Art::Logo, false, client);
    logo->setObjectName(QStringLiteral("PicQuillomark"));
    logo->setGeometry(twipsRect(0, 0, 3675, 1035, this));
    logo->setAccessibleName(tr("Quillomark logo"));
    // Every widget here, shown or hidden, is entered in tabOrder_ with its number.
    tabOrder_.append({26, logo});

    // One picture button. Its "down" picture and its clickable "up" button share a rectangle, and
    // upTab and downTab are their numbers in tabOrder_.
    struct Face {
        Art art;
        const char *name;
        int left, upTab, downTab;
        const char *accessibleName;
        const char *description;
    };
    const Face faces[] = {
        {Art::Edit, "Edit", 360, 24, 28, QT_TR_NOOP("Edit"),
         QT_TR_NOOP("Edits the selected row of the Calculation Table")},
        {Art::Delete, "Delete", 1380, 23, 29, QT_TR_NOOP("Delete"),
         QT_TR_NOOP("Deletes the calculation of the selected row")},
        {Art::Search, "Search", 2400, 22, 30, QT_TR_NOOP("Search"),
         QT_TR_NOOP("Finds a calculation by its description")},
        {Art::New, "New", 7380, 25, 27, QT_TR_NOOP("New"), ""},
    };
    for (const Face &f : faces) {
        // Only New sits at the top of the window. The others share the row at 1620, spaced by
        // left, e.g. Edit at 360 and Delete at 1380.
        const int top = f.art == Art::New ? 120 : 1620;
        auto *down = new PictureBox(f.art, true, client);
        down->setObjectName(QStringLiteral("Pic%1Down").arg(QLatin1String(f.name)));
        down->setGeometry(twipsRect(f.left, top, 990, 975, this));
        // Made after the down picture, so as the later sibling it stacks above it and takes the
        // clicks.
        auto *up = new PictureButton(f.art, client);
        up->setObjectName(QStringLiteral("Pic%1Up").arg(QLatin1String(f.name)));
        up->setGeometry(down->geometry());
        up->setAccessibleName(tr(f.accessibleName));
        up->setAccessibleDescription(tr(f.description));
        // What it does, and the key that reaches the same command.
        switch (f.art) {
        case Art::Edit:
            // Shows Ctrl+E in the platform's own spelling, the key the Edit menu command also has.
            up->setToolTip(tr("Edit (%1)").arg(QKeySequence(Qt::CTRL | Qt::Key_E).toString(QKeySequence::NativeText)));
            break;
        case Art::Delete: up->setToolTip(tr("Delete the calculation of the selected row")); break;
        case Art::Search: up->setToolTip(tr("Search the descriptions (Calculation Table menu, Search)")); break;
        default: break;
        }
        // Entered before New is hidden, so hidden controls keep their numbers in the tab order
        // too.
        tabOrder_.append({f.upTab, up});
        tabOrder_.append({f.downTab, down});
        if (f.art == Art::New) { // designed but not shown, and without an action
            down->hide();
            up->hide();
            continue;
        }
        // Edit and Search act only while the desktop shows the default pointer; with any other
        // pointer the click does nothing. Delete is called every time.
        connect(up, &QAbstractButton::clicked, this, [this, art = f.art] {
            Desktop &desk = calc_.desktop();
            switch (art) {
            case Art::Edit:
                if (desk.mousePointer() == Desktop::DefaultPointer)
                    table_.EditCalc();
                break;
            case Art::Delete: table_.DeleteCalc(); break; // it makes its own check
            case Art::Search:
                if (desk.mousePointer() == Desktop::DefaultPointer)
                    table_.SearchDescription();
                break;
            default: break;
            }
        });
    }

    // A BuddyLabel, so a click on it, like its access key, gives the table the focus.
    auto *label = new BuddyLabel(tr("&Calculation Table"), client);
    label->setObjectName(QStringLiteral("lblTable"));
    label->setGeometry(twipsRect(240, 3240, 3315, 315, this));
    label->setBuddy(grid_);
    tabOrder_.append({19, label});

    auto *calculate = new QPushButton(tr("&Calculate"), client);
    calculate->setObjectName(QStringLiteral("cmdGridCalculate"));
    calculate->setGeometry(twipsRect(7500, 2340, 1635, 435, this));
    calculate->hide(); // designed but not shown, and without an action
    tabOrder_.append({33, calculate});
}

#include "frmCalcPictures.moc"
