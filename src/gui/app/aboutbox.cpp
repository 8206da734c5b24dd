/*
 * Lays out the program icon beside the product name, the version and a line on what the program
 * does, with an OK button below that accepts the dialog. Everything is built once in the
 * constructor and nothing is refreshed later, so each showing repeats the texts of that moment.
 */
#include "gui/app/aboutbox.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/version.h"
#include "gui/app/resources.h"

namespace qv::gui {

QString programVersion() { return QString::fromLatin1(kProgramVersion); }

AboutBox::AboutBox(QWidget* parent) : QDialog(parent) {
  // The icon below is loaded from a ":/" resource path, so the resources have to be registered
  // before it.
  quorvaneInitResources();
  setWindowTitle(tr("About"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                 Qt::CustomizeWindowHint);

  iconLabel = new QLabel(this);
  iconLabel->setObjectName(QStringLiteral("iconLabel"));
  iconLabel->setPixmap(QIcon(QStringLiteral(":/icons/quorvane.png")).pixmap(64, 64));
  iconLabel->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

  productNameLabel = new QLabel(QStringLiteral("Quorvane"), this);
  productNameLabel->setObjectName(QStringLiteral("productNameLabel"));
  QFont big = productNameLabel->font();
  // Scaled from the default font, not set outright: 10 points become 18.
  big.setPointSizeF(big.pointSizeF() * 1.8);
  big.setBold(true);
  productNameLabel->setFont(big);
  versionLabel = new QLabel(tr("Version %1").arg(programVersion()), this);
  versionLabel->setObjectName(QStringLiteral("versionLabel"));
  auto* purpose = new QLabel(tr("Cutting plans for rectangular pieces"), this);

  auto* texts = new QVBoxLayout;
  texts->addWidget(productNameLabel);
  texts->addWidget(versionLabel);
  texts->addWidget(purpose);
  texts->addStretch(1);
  auto* top = new QHBoxLayout;
  top->addWidget(iconLabel);
  top->addSpacing(12);
  top->addLayout(texts, 1);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  auto* all = new QVBoxLayout(this);
  all->addLayout(top);
  all->addSpacing(8);
  all->addWidget(buttons);
  // Ties the dialog to the layout's size hint, so the user cannot resize it.
  all->setSizeConstraint(QLayout::SetFixedSize);
}

}  // namespace qv::gui
