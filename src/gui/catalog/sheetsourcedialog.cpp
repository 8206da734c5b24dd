/*
 * Builds ten radio buttons once, then captions them anew each time the dialog is shown, from the
 * standard sheets and the current job. A checked button writes its number straight into the
 * session's sheetSource, so nothing is left to do when the dialog closes. Changing a full sheet
 * stores the catalogue pick, makes that slot the initial choice and runs the same refresh as
 * opening does. If the standard sheets cannot be had, their buttons are emptied and disabled with
 * a reason.
 */
#include "gui/catalog/sheetsourcedialog.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/base/errors.h"
#include "core/catalog/catalog.h"
#include "core/catalog/standardsheets.h"
#include "gui/catalog/catalogdialog.h"
#include "gui/common/buttonrow.h"
#include "gui/common/disabledreason.h"

namespace qv::gui {

namespace {
// The object name of the radio button of a choice 1..10.
QString choiceName(int choice) {
  // Choices 5..8 are the halves of full sheets 1..4, so choice 6 gives halfSheet2Radio.
  if (choice <= 4) return QStringLiteral("fullSheet%1Radio").arg(choice);
  if (choice <= 8) return QStringLiteral("halfSheet%1Radio").arg(choice - 4);
  return choice == kSourceRemainders ? QStringLiteral("remaindersRadio") : QStringLiteral("jobSheetRadio");
}
}  // namespace

SheetSourceDialog::SheetSourceDialog(AppContext& ctx, CatalogDialog& catalog, QWidget* parent)
    : QDialog(parent), ctx_(ctx), catalog_(catalog) {
  setObjectName(QStringLiteral("sheetSourceDialog"));
  setWindowTitle(tr("Seleccionar Residuo"));

  sheetGroup = new QGroupBox(tr("Material y Tamaño"), this);
  sheetGroup->setObjectName(QStringLiteral("sheetGroup"));
  auto* grid = new QGridLayout(sheetGroup);
  grid->setHorizontalSpacing(6);
  grid->setVerticalSpacing(4);
  grid->setColumnMinimumWidth(0, 26);
  for (int choice = 1; choice <= 10; ++choice) {
    auto* rb = new QRadioButton(sheetGroup);
    rb->setObjectName(choiceName(choice));
    rb->setProperty("tag", choice);
    rb->setMinimumWidth(360);
    choiceButtons[static_cast<std::size_t>(choice - 1)] = rb;
    grid->addWidget(rb, choice - 1, 1);
    // Moving the check toggles two buttons, the one losing it and the one gaining it; only the
    // latter may write the choice.
    connect(rb, &QRadioButton::toggled, this, [this, choice](bool on) {
      if (on) choose(choice);
    });
  }
  choiceButton(kSourceRemainders)->setText(tr("Utilizar Residuos"));

  for (int slot = 1; slot <= 4; ++slot) {
    auto* b = new QToolButton(sheetGroup);
    b->setObjectName(QStringLiteral("changeFullSheet%1Button").arg(slot));
    b->setProperty("tag", slot);
    b->setText(QStringLiteral("..."));
    b->setToolTip(tr("Cambiar Material "));
    b->setFixedSize(24, 22);
    b->setFocusPolicy(Qt::NoFocus);
    changeButtons[static_cast<std::size_t>(slot - 1)] = b;
    grid->addWidget(b, slot - 1, 0);
    connect(b, &QToolButton::clicked, this, [this, slot] { changeFullSheet(slot); });
  }

  ButtonRow buttons(*this);
  buttons.addStretch();
  okButton = buttons.add("okButton", tr("OK"), ButtonRole::Default);
  connect(okButton, &QPushButton::clicked, this, &QDialog::accept);

  auto* all = new QVBoxLayout(this);
  all->addWidget(sheetGroup);
  all->addLayout(buttons.layout({88, 30}));
  all->setSizeConstraint(QLayout::SetFixedSize);  // grows with the longest sheet text
}

void SheetSourceDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A spontaneous show comes from the window system, for example when a minimized window is
  // restored. Refreshing then would throw away the user's choice and check the initial one again.
  if (!event->spontaneous()) showChoices();
}

void SheetSourceDialog::showChoices() {
  // Stays false unless all eight captions get written, so an empty catalogue and an exception both
  // end in the disabled state below.
  standardShown_ = false;
  QString unavailable;  // why the standard sheets cannot be chosen
  try {
    if (seedStandardSheets(ctx_.session) == SeedResult::NoCatalog) {
      unavailable =
          tr("There are no standard sheets: the material catalogue holds none (Change Sheet... in the main window adds "
             "one)");
      // kNoStandardSheetsMessage, in the user's language.
      ctx_.dialogs.message(tr("There are no standard sheets yet.\rThey are taken from the first four records of the "
                              "material catalogue (material.db), which holds none.\rAdd a material with \"Change "
                              "Sheet...\" in the main window first.")
                               .toStdString(),
                           MsgIcon::Information, MsgButtons::Ok);
    } else {
      const auto sheets = readStandardSheets(ctx_.session);
      // The slot number itself is the index into sheets, while choiceButton subtracts one for its
      // array.
      for (int slot = 1; slot <= 8; ++slot)
        choiceButton(slot)->setText(QString::fromStdString(sheetText(sheets[static_cast<std::size_t>(slot)])));
      standardShown_ = true;
    }
  } catch (const std::exception& e) {
    unavailable = tr("The standard sheets (MoreUsed.db) could not be read: the message on opening says why");
    ctx_.dialogs.showException(e);
  }
  for (int slot = 1; slot <= 8; ++slot) {
    // Also clears captions written before a failure part of the way through.
    if (!standardShown_) choiceButton(slot)->setText(QString());
    // After a successful read the reason is empty, which removes one left by an earlier showing.
    DisabledReason::of(choiceButton(slot)).setReason(unavailable);
    choiceButton(slot)->setEnabled(standardShown_);
  }
  for (QToolButton* b : changeButtons) {
    DisabledReason::of(b).setReason(unavailable);
    b->setEnabled(standardShown_);
  }

  const Job& job = ctx_.session.job;
  choiceButton(kSourceJobSheet)
      ->setText(
          QString::fromStdString(sheetText(job.material.str(), job.sheetType.str(), job.sheetLength, job.sheetWidth)));

  // Without standard sheets a standard choice falls back to the job's own sheet.
  int checked = initialChoice_;
  // Only the local value changes: with initialChoice_ 3 the job's sheet (10) is checked now, and 3
  // is checked again at a later showing that can read the sheets.
  if (checked >= 1 && checked <= 8 && !standardShown_) checked = kSourceJobSheet;
  // Qt refuses to uncheck the checked button of an auto-exclusive group. Exclusivity is therefore
  // lifted while the checks are set, so that an initial choice of 0 can leave none checked;
  // sheetSource then keeps its value.
  for (QRadioButton* rb : choiceButtons) rb->setAutoExclusive(false);
  for (int choice = 1; choice <= 10; ++choice) choiceButton(choice)->setChecked(choice == checked);
  for (QRadioButton* rb : choiceButtons) rb->setAutoExclusive(true);
  // Checking sets the choice; a button that was checked already sends no toggle.
  if (checked >= 1 && checked <= 10) choose(checked);
}

void SheetSourceDialog::choose(int choice) { ctx_.session.sheetSource = static_cast<uint16_t>(choice); }

void SheetSourceDialog::changeFullSheet(int slot) {
  try {
    // The slot must be readable before a sheet is picked for it.
    (void)readStandardSheet(ctx_.session, static_cast<uint16_t>(slot));
    catalog_.setEditable(false);
    // Cancelling the catalogue leaves the slot, the captions and the current choice as they were.
    if (catalog_.exec() == QDialog::Rejected) return;
    changeStandardSheet(ctx_.session, static_cast<uint16_t>(slot), catalog_.selection().sheet());
  } catch (const std::exception& e) {
    ctx_.dialogs.showException(e);
    return;
  }
  // Must be set before showChoices, which would otherwise move the check back to the former
  // initial choice. It also stays in force for later openings until setInitialChoice is called.
  initialChoice_ = static_cast<uint16_t>(slot);
  showChoices();
}

}  // namespace qv::gui
