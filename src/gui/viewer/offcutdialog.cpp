/*
 * Offers the offcuts left by the job's layouts for storing, in a modal dialog. A preparation step
 * fills in the minimum size, reads the layout records once and runs the first search; later
 * searches filter those same records by the sizes then in the fields. Each search rebuilds the
 * offers and the list together, one row per offer in the same order, and storing relies on this to
 * get from a ticked row back to its offer. The preparation must therefore succeed before the
 * dialog is shown.
 */
#include "gui/viewer/offcutdialog.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/base/errors.h"
#include "core/catalog/catalog.h"
#include "core/model/settingsfile.h"
#include "core/remainders/store.h"
#include "gui/common/disabledreason.h"

namespace qv::gui {

namespace {

QSpinBox* sizeField(QWidget* parent, const char* name) {
  auto* s = new QSpinBox(parent);
  s->setObjectName(QLatin1String(name));
  // QSpinBox clamps what setValue gives it, so a minimum from the settings file outside this range
  // is pulled to the nearest end: 0 would show as 1.
  s->setRange(1, static_cast<int>(kMaxSheetSize));
  s->setSuffix(OffcutDialog::tr(" mm"));
  return s;
}

}  // namespace

OffcutDialog::OffcutDialog(AppContext& ctx, QWidget* parent) : QDialog(parent), ctx_(ctx) {
  setObjectName(QStringLiteral("offcutDialog"));
  setWindowTitle(tr("Store Offcuts"));
  setModal(true);
  resize(720, 360);

  minimumLengthEdit = sizeField(this, "minimumLengthEdit");
  minimumWidthEdit = sizeField(this, "minimumWidthEdit");
  findButton = new QPushButton(tr("&Find"), this);
  findButton->setObjectName(QStringLiteral("findButton"));
  // Push buttons in a dialog are auto-default; without this, Enter in a size field could press
  // Find.
  findButton->setAutoDefault(false);
  auto* minimumRow = new QHBoxLayout;
  minimumRow->addWidget(new QLabel(tr("Smallest offcut:"), this));
  minimumRow->addWidget(minimumLengthEdit);
  minimumRow->addWidget(new QLabel(tr("x"), this));
  minimumRow->addWidget(minimumWidthEdit);
  minimumRow->addWidget(findButton);
  minimumRow->addStretch();

  offcutList = new QTreeWidget(this);
  offcutList->setObjectName(QStringLiteral("offcutList"));
  offcutList->setRootIsDecorated(false);
  offcutList->setHeaderLabels(
      {tr("Layout"), tr("Size (mm)"), tr("Sheets"), tr("Material"), tr("Type"), tr("Code"), tr("State")});
  offcutList->header()->setSectionResizeMode(QHeaderView::ResizeToContents);

  summaryLabel = new QLabel(this);
  summaryLabel->setObjectName(QStringLiteral("summaryLabel"));

  storeButton = new QPushButton(tr("&Store"), this);
  storeButton->setObjectName(QStringLiteral("storeButton"));
  cancelButton = new QPushButton(tr("&Cancel"), this);
  cancelButton->setObjectName(QStringLiteral("cancelButton"));
  auto* buttons = new QDialogButtonBox(this);
  buttons->addButton(storeButton, QDialogButtonBox::AcceptRole);
  buttons->addButton(cancelButton, QDialogButtonBox::RejectRole);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(minimumRow);
  layout->addWidget(offcutList);
  layout->addWidget(summaryLabel);
  layout->addWidget(buttons);

  connect(findButton, &QPushButton::clicked, this, &OffcutDialog::findOffcuts);
  // Store goes through storeChecked rather than straight to accept, so the dialog closes only
  // after the storing has succeeded.
  connect(storeButton, &QPushButton::clicked, this, &OffcutDialog::storeChecked);
  connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

// Returns false, with the error already shown, when the layout file can't be read. A failed search
// still gives true, because findOffcuts reports its own errors and leaves an empty list.
bool OffcutDialog::prepare() {
  int length = kDefaultOffcutSide, width = kDefaultOffcutSide;
  if (!settingsFile_.empty()) {
    const SettingsFile settings(settingsFile_);
    length = settings.offcutMinimumLength();
    width = settings.offcutMinimumWidth();
  }
  minimumLengthEdit->setValue(length);
  minimumWidthEdit->setValue(width);
  try {
    // Kept for every later Find; a layout file changed in the meantime is seen only after another
    // prepare.
    records_ = readLayoutFile(ctx_.session.path(ctx_.session.layoutFileName));
  } catch (const std::exception& e) {
    ctx_.dialogs.showException(e);
    return false;
  }
  findOffcuts();
  return true;
}

// Runs from prepare and on each click of Find; editing a size field alone leaves the list as it
// is.
void OffcutDialog::findOffcuts() {
  const OffcutMinimum minimum{minimumLengthEdit->value(), minimumWidthEdit->value()};
  QString nothingToStore =
      tr("No layout leaves an offcut of at least %1 x %2 mm").arg(minimum.length).arg(minimum.width);
  try {
    offers_ = offcutOffers(ctx_.session, records_, minimum);
  } catch (const std::exception& e) {
    // Drops the offers of the previous search, so that the list ends up empty and Store is
    // disabled with the reason set below.
    offers_.clear();
    nothingToStore = tr("The offcuts could not be found: the message shown says why");
    ctx_.dialogs.showException(e);
  }
  offcutList->clear();
  int before = 0;
  for (const OffcutOffer& o : offers_) {
    auto* item = new QTreeWidgetItem(offcutList);
    item->setText(0, QString::number(o.layout));
    item->setText(1, QStringLiteral("%1 x %2").arg(o.rect.length).arg(o.rect.width));
    item->setText(2, QString::number(o.sheets));
    item->setText(3, QString::fromStdString(o.material));
    item->setText(4, QString::fromStdString(o.type));
    item->setText(5, QString::fromStdString(o.code));
    item->setText(6, o.storedBefore ? tr("stored before") : tr("new"));
    if (o.storedBefore) {
      ++before;
      item->setCheckState(0, Qt::Unchecked);
      // A disabled row can't be ticked by the user, so an offcut stored before stays unchecked and
      // storeChecked skips it.
      item->setFlags(item->flags() & ~Qt::ItemIsEnabled);
    } else {
      item->setCheckState(0, Qt::Checked);
    }
  }
  if (offers_.empty())
    summaryLabel->setText(
        tr("No layout leaves an offcut of at least %1 x %2 mm.").arg(minimum.length).arg(minimum.width));
  else
    summaryLabel->setText(tr("%1 layout(s) leave an offcut of at least %2 x %3 mm; %4 stored before.")
                              .arg(offers_.size())
                              .arg(minimum.length)
                              .arg(minimum.width)
                              .arg(before));
  DisabledReason::of(storeButton)
      .setReason(offers_.empty() ? nothingToStore : tr("Every offcut found was stored before"));
  // Needs at least one new offer: 3 offers with 2 stored before enable the button, while 2 of 2,
  // or none at all, disable it.
  storeButton->setEnabled(static_cast<int>(offers_.size()) > before);
}

void OffcutDialog::storeChecked() {
  try {
    // Taken once, so that all offcuts of one click carry the same time.
    const double now = currentDateTime();
    std::size_t stored = 0;
    // Row i stands for offers_[i]; the list must stay in insertion order, so turning on sorting
    // would store the wrong offcuts.
    for (int i = 0; i < offcutList->topLevelItemCount() && i < static_cast<int>(offers_.size()); ++i) {
      if (offcutList->topLevelItem(i)->checkState(0) != Qt::Checked) continue;
      // Counts the entries storeOffcut returns, not the ticked rows, so the number in the message
      // can differ from the number of ticks.
      stored += storeOffcut(ctx_.session, offers_[static_cast<std::size_t>(i)], now).size();
    }
    ctx_.dialogs.message(tr("%1 offcut(s) stored in the remainder store.").arg(stored).toStdString(),
                         MsgIcon::Information, MsgButtons::Ok);
    // The offcuts are stored whatever becomes of the settings file.
    if (!settingsFile_.empty())
      SettingsFile(settingsFile_).writeOffcutMinimum(minimumLengthEdit->value(), minimumWidthEdit->value());
  } catch (const std::exception& e) {
    ctx_.dialogs.showException(e);
    // Leaves the dialog open after an error, with the list as it was.
    return;
  }
  accept();
}

}  // namespace qv::gui
