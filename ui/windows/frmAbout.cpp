#include "ui/windows/frmAbout.h"

#include "engine/Version.h"

#include "ui/widgets/PictureBox.h"
#include "ui/widgets/Twips.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>

frmAbout::frmAbout(QWidget *parent) : FormDialog(4395, 5745, parent)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(tr("About"));
    const auto label = [this](const char *name, const QString &text, QRect geometry) {
        auto *l = new QLabel(text, this);
        l->setObjectName(QLatin1String(name));
        l->setGeometry(geometry);
        l->setWordWrap(true);
        return l;
    };
    QLabel *version =
        label("lblVersion", tr("Version %1").arg(QLatin1String(QUILLO_VERSION)), twipsRect(615, 1980, 3405, 225, this));
    // Screen readers pass over a lone label of fewer than three words when a box opens.
    version->setAccessibleName(tr("Calculator version %1").arg(QLatin1String(QUILLO_VERSION)));
    QLabel *title =
        label("lblTitle", tr("Quillomark Information Technology Calculator"), twipsRect(615, 1260, 3345, 600, this));
    QFont big = title->font();
    big.setPointSize(big.pointSize() + 2);
    big.setBold(true);
    title->setFont(big);
    label("lblDescription", tr("Questions and comments are welcome by letter to Quillomark Information Technology."),
          twipsRect(615, 2340, 3375, 630, this));
    label("lblWarning",
          tr("Warning: this computer program is protected by copyright law and international "
             "treaties. Unauthorized reproduction or distribution of this program, or any portion "
             "of it, may result in severe civil and criminal penalties."),
          twipsRect(240, 3900, 3975, 1560, this));

    // With a larger desktop font the box grows with it, but a paragraph's lines
    // do not break alike at every size: one that needs a line more than its
    // place holds is set a little smaller, never cut.
    for (QLabel *l : findChildren<QLabel *>()) {
        QFont f = l->font();
        while (l->heightForWidth(l->width()) > l->height() && f.pointSizeF() > 6) {
            f.setPointSizeF(f.pointSizeF() - 0.5);
            l->setFont(f);
        }
    }

    auto *ok = new QPushButton(tr("&OK"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setGeometry(twipsRect(2940, 3300, 1275, 435, this));
    ok->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto *logo = new PictureBox(Art::Logo, false, this);
    logo->setObjectName(QStringLiteral("PicQuillomark"));
    logo->setGeometry(twipsRect(360, 0, 3675, 1035, this));
    logo->setAccessibleName(tr("Quillomark logo"));
    ok->setFocus();
}

void frmAbout::paintEvent(QPaintEvent *event)
{
    FormDialog::paintEvent(event);
    QPainter p(this);
    // The etched separator: a white line over a grey one.
    p.setPen(QPen(Qt::white, 2));
    p.drawLine(twipsToPixels(120, this), twipsToPixels(3030, this), twipsToPixels(4215, this),
               twipsToPixels(3030, this));
    p.setPen(QPen(QColor(128, 128, 128), 1));
    p.drawLine(twipsToPixels(135, this), twipsToPixels(3050, this), twipsToPixels(4215, this),
               twipsToPixels(3050, this));
}
