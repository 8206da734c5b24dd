#include "gui/app/aboutbox.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "gui/app/resources.h"
#include "gui/common/context.h"

#ifndef QUORVANE_VERSION
#define QUORVANE_VERSION "unknown"
#endif

namespace qv::gui {

QString programVersion() { return QStringLiteral(QUORVANE_VERSION); }

AboutBox::AboutBox(AppContext& ctx, QWidget* parent) : QDialog(parent), ctx_(ctx) {
  quorvaneInitResources();
  setWindowTitle(QStringLiteral("About"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                 Qt::CustomizeWindowHint);

  ProgramIcon = new QLabel(this);
  ProgramIcon->setPixmap(QIcon(QStringLiteral(":/icons/quorvane.png")).pixmap(64, 64));
  ProgramIcon->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

  ProductName = new QLabel(QStringLiteral("Quorvane"), this);
  QFont big = ProductName->font();
  big.setPointSizeF(big.pointSizeF() * 1.8);
  big.setBold(true);
  ProductName->setFont(big);
  Version = new QLabel(QStringLiteral("Version %1").arg(programVersion()), this);
  auto* purpose = new QLabel(QStringLiteral("Cutting plans for rectangular pieces"), this);

  auto* texts = new QVBoxLayout;
  texts->addWidget(ProductName);
  texts->addWidget(Version);
  texts->addWidget(purpose);
  texts->addStretch(1);
  auto* top = new QHBoxLayout;
  top->addWidget(ProgramIcon);
  top->addSpacing(12);
  top->addLayout(texts, 1);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  auto* all = new QVBoxLayout(this);
  all->addLayout(top);
  all->addSpacing(8);
  all->addWidget(buttons);
  all->setSizeConstraint(QLayout::SetFixedSize);
  (void)ctx_;
}

}  // namespace qv::gui
