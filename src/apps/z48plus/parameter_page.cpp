// SPDX-License-Identifier: GPL-3.0-or-later
#include "apps/z48plus/parameter_page.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QSpinBox>
#include <QTimer>

#include "desktop/text_fit.h"
#include "texts/translate.h"
#include "apps/z48plus/message_boxes.h"
#include "apps/z48plus/param_number_editors.h"
#include "panel/params/hundredths.h"
#include "panel/params/parameter_write_messages.h"
#include "panel/params/typed_number.h"

namespace z48plus {

using namespace panel; // the page and the dialog are views over the core's types

namespace {

// Builds the parameter page and ties its widgets to model_ and flow_. Widgets are stored by
// ParamIndex of their register, so filling, enabling and translating can all walk the register
// table. An edit goes from its widget to model_; ShowModel() goes the other way with showing_ set,
// so that the widgets' signals do not write back. flow_ handles opening, reading, writing and
// closing, and works on the page through methods such as ShowPage() and ShowWriting(), which use
// hooks_ to reach the outside. All controls must be built before RetranslateUi() and ShowModel()
// run, since both use them unchecked.
constexpr int kPageWidth = 798;
constexpr int kPageHeight = 537;
constexpr int kEditorWidth = 50;
constexpr int kEditorHeight = 22;

const QColor kCaptionColour(0, 0, 255);
const QColor kUnitColour(0, 0, 128);

// Colours the text of enabled labels only, so that a disabled one greys out as usual.
void Colour(QLabel *label, const QColor &colour) {
  QPalette p = label->palette();
  p.setColor(QPalette::Active, QPalette::WindowText, colour);
  p.setColor(QPalette::Inactive, QPalette::WindowText, colour);
  label->setPalette(p);
}

} // namespace

// Controls are created here without texts; RetranslateUi() fills them in, so the first display and
// a later change of language take the same path.
Panel3::Panel3(THooks hooks, QWidget *parent)
    : QWidget(parent), hooks_(std::move(hooks)), flow_(model_, *this) {
  setObjectName(QStringLiteral("Panel3"));
  setFixedSize(kPageWidth, kPageHeight);
  setAutoFillBackground(true);
  // The page was laid out for a small, narrow dialog font (8 points): a condensed face keeps
  // the longest captions within their columns.
  QFont f = font();
  f.setPointSize(8);
  f.setStretch(QFont::Condensed);
  setFont(f);

  BuildLeftColumn();
  BuildInputGroup(0, {230, 9, 177, 172});
  BuildInputGroup(1, {411, 9, 178, 172});
  BuildInputGroup(2, {594, 9, 178, 172});
  BuildInputGroup(3, {229, 186, 178, 184});

  QWidget *temp = BuildGroup(435, {411, 186, 178, 114});
  // The "Sensor" captions belong to no register, so they are kept in a list of their own for
  // RetranslateUi().
  sensorCaptions_.push_back(AddCaption(temp, QString(), {8, 21, 40, 16}));
  AddList(temp, 435, {50, 17, 120, 22});
  AddRow(temp, 436, 8, 120, 42, -1);
  AddRow(temp, 437, 8, 120, 65, -1);
  AddRow(temp, 438, 8, 120, 88, -1);

  QWidget *press = BuildGroup(439, {594, 186, 178, 98});
  sensorCaptions_.push_back(AddCaption(press, QString(), {8, 21, 40, 16}));
  AddList(press, 439, {50, 17, 120, 22});
  AddRow(press, 440, 8, 120, 42, -1);
  AddRow(press, 441, 8, 120, 67, -1);

  QWidget *out1 = BuildGroup(432, {594, 291, 178, 54});
  AddList(out1, 432, {8, 21, 162, 22});

  QWidget *maint = BuildGroup(446, {411, 304, 178, 66});
  maintenance_ = new QCheckBox(maint);
  maintenance_->setObjectName(QStringLiteral("par46"));
  maintenance_->setGeometry(8, 17, 162, 17);
  // showing_ is set while ShowModel() ticks the box, so only the operator's change reaches the
  // model.
  connect(maintenance_, &QCheckBox::toggled, this, [this](bool on) {
    if (!showing_)
      model_.SetMaintenanceWarning(on);
  });
  // Listed with the other editors so that enabling and tooltips cover it. The box carries its own
  // text, so it has no label in captions_ and RetranslateUi() sets its caption separately.
  editors_[ParamIndex(446)] = maintenance_;
  AddRow(maint, 447, 8, 120, 38, -1);

  QWidget *out2 = BuildGroup(433, {594, 351, 178, 51});
  AddList(out2, 433, {8, 20, 162, 22});

  QWidget *tp = BuildGroup(444, {411, 372, 178, 75});
  AddRow(tp, 444, 8, 120, 19, -1);
  AddRow(tp, 445, 8, 120, 45, -1);

  QWidget *speed = BuildGroup(442, {229, 373, 178, 74});
  sensorCaptions_.push_back(AddCaption(speed, QString(), {8, 21, 40, 16}));
  AddList(speed, 442, {50, 17, 120, 22});
  AddRow(speed, 443, 8, 120, 45, -1);

  // Register 0 means a box without a title; it is never looked up in the register table.
  QWidget *choke = BuildGroup(0, {594, 407, 178, 39});
  AddRow(choke, 434, 8, 120, 10, -1);

  ok_ = new QPushButton(this);
  ok_->setObjectName(QStringLiteral("Button4"));
  ok_->setGeometry(507, 470, 110, 38);
  ok_->setDefault(true);
  cancel_ = new QPushButton(this);
  cancel_->setObjectName(QStringLiteral("Button5"));
  cancel_->setGeometry(640, 470, 116, 38);
  writing_ = new QLabel(this);
  writing_->setObjectName(QStringLiteral("Gravando"));
  writing_->setGeometry(380, 478, 120, 22);
  writing_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  QFont bold = writing_->font();
  bold.setBold(true);
  writing_->setFont(bold);
  Colour(writing_, kCaptionColour);
  writing_->hide();
  writeWatchdog_ = new QTimer(this);
  // Runs once for each start in ShowWriting(); if it expires, flow_ is told that the wait is over.
  writeWatchdog_->setSingleShot(true);
  connect(writeWatchdog_, &QTimer::timeout, this, [this] { flow_.WaitExpired(); });
  connect(ok_, &QPushButton::clicked, this, &Panel3::Button4Click);
  connect(cancel_, &QPushButton::clicked, this, &Panel3::Button5Click);
  // The page is not a dialog, so Enter reaches "Ok" through shortcuts of its own.
  for (const auto key : {Qt::Key_Return, Qt::Key_Enter}) {
    auto *enter = new QShortcut(QKeySequence(key), this);
    // Active only while the focus is on the page or inside it, so Enter elsewhere in the window
    // does not press "Ok".
    enter->setContext(Qt::WidgetWithChildrenShortcut);
    // A button that has the focus is the one Enter presses, as on a dialog: Enter on
    // "Cancela" must not write the block.
    connect(enter, &QShortcut::activated, this,
            [this] { (focusWidget() == cancel_ ? cancel_ : ok_)->click(); });
  }

  // The fonts as designed, before any is made smaller for a text of some language.
  designedFonts_.Remember(this);
  RetranslateUi();
  ShowModel();
  // An explicit hide keeps the page from appearing together with its parent; ShowPage() is what
  // brings it up.
  hide();
}

void Panel3::RetranslateUi() {
  // Each language fits from the designed fonts: a caption shrunk for a longer text of the
  // language before gets its size back.
  designedFonts_.Restore();
  // Register 0 marks a box with no title, so it gets an empty text without a lookup.
  for (const auto &[group, reg] : groups_)
    group->setTitle(reg ? texts::Translate(ParamText(ParamRegister(reg).Group)) : QString());
  for (const TParamRegister &r : kParamRegisters) {
    const std::size_t i = ParamIndex(r.Register);
    if (captions_[i])
      captions_[i]->setText(texts::Translate(ParamText(r.Caption)));
    if (auto *list = qobject_cast<QComboBox *>(editors_[i])) {
      const auto items = ParamListItems(r.List);
      // Texts are replaced in place: the number of items and the current index stay, so a change
      // of language selects nothing and leaves the model alone. Both lengths bound the loop.
      for (int k = 0; k < list->count() && k < int(items.size()); ++k)
        list->setItemText(k, texts::Translate(ParamText(items[std::size_t(k)])));
    }
    const std::string_view tip = ParamTooltip(r.Register);
    if (!tip.empty() && editors_[i])
      editors_[i]->setToolTip(texts::Translate(ParamText(tip)));
  }
  maintenance_->setText(texts::Translate(ParamText(ParamRegister(446).Caption)));
  for (std::size_t input = 0; input < kInputCount; ++input)
    for (std::size_t code = 0; code < kInputCodeCount; ++code)
      inputButtons_[input][code]->setText(texts::Translate(ParamText(kInputFunctionCaptions[code])));
  for (QLabel *sensor : sensorCaptions_)
    sensor->setText(tr("Sensor"));
  ok_->setText(tr("Ok"));
  cancel_->setText(tr("Cancela"));
  writing_->setText(texts::Translate(ParamPageText(kWritingCaption)));
  // Positions and sizes are the design's; a text too long for its control at the desktop's
  // font ("Frequência do gerador" in the speed-sensor list) gets a smaller one.
  desktop::FitTextsToControls(this);
}

void Panel3::changeEvent(QEvent *event) {
  QWidget::changeEvent(event);
  // Qt sends this event when a translator is installed or removed, so a page already open changes
  // its texts at once.
  if (event->type() == QEvent::LanguageChange)
    RetranslateUi();
}

// `reg` is a register whose Group text serves as the title, or 0 for none. The title itself is set
// later, from groups_.
QWidget *Panel3::BuildGroup(std::uint16_t reg, const QRect &box) {
  auto *group = new QGroupBox(this);
  group->setGeometry(box);
  groups_.push_back({group, reg});
  return group;
}

QLabel *Panel3::AddCaption(QWidget *parent, const QString &text, const QRect &geometry) {
  auto *label = new QLabel(text, parent);
  label->setGeometry(geometry);
  Colour(label, kCaptionColour);
  return label;
}

QLabel *Panel3::AddUnit(QWidget *parent, const QString &text, const QRect &geometry) {
  auto *label = new QLabel(text, parent);
  label->setGeometry(geometry);
  Colour(label, kUnitColour);
  return label;
}

// Creates caption, editor and optional unit for one register and stores them under its index. A
// negative unitX leaves out the unit; its entry then stays null, which ShowEnables() allows for.
void Panel3::AddRow(QWidget *parent, std::uint16_t reg, int labelX, int editorX, int y, int unitX) {
  const TParamRegister &r = ParamRegister(reg);
  const std::size_t i = ParamIndex(reg);
  const QString control = QString::fromUtf8(r.Control);
  // The caption ends 2 pixels before the editor: labelX 8 and editorX 120 give a width of 110.
  QLabel *caption = AddCaption(parent, QString(), {labelX, y + 3, editorX - labelX - 2, 16});
  caption->setObjectName(QStringLiteral("lbl") + control);
  captions_[i] = caption;

  QAbstractSpinBox *editor = nullptr;
  // The encoding decides the editor's class. ShowModel() and Button4Click() cast by the same
  // encoding without a check, so a change here has to be made there too.
  if (r.Encoding == peHundredths) {
    auto *decimal = new TDecimalEdit(reg, parent);
    decimal->setDecimals(2);
    // Set before the signal is connected: a range can clamp the value and emit valueChanged, which
    // must not reach the model.
    decimal->setRange(kHundredthsEditorMin, kHundredthsEditorMax);
    decimal->setSingleStep(0.1);
    connect(decimal, &QDoubleSpinBox::valueChanged, this, [this, reg](double v) {
      if (!showing_)
        model_.SetDecimal(reg, v);
    });
    editor = decimal;
  } else {
    auto *spin = new TWholeEdit(reg, parent);
    spin->setRange(0, r.Max);
    connect(spin, &QSpinBox::valueChanged, this, [this, reg](int v) {
      if (!showing_)
        model_.SetValue(reg, v);
    });
    editor = spin;
  }
  editor->setObjectName(control);
  editor->setGeometry(editorX, y, kEditorWidth, kEditorHeight);
  editors_[i] = editor;

  if (unitX >= 0 && !r.Unit.empty()) {
    QLabel *unit = AddUnit(parent, QString::fromUtf8(r.Unit), {unitX, y + 3, 40, 16});
    unit->setObjectName(QStringLiteral("unit") + control);
    units_[i] = unit;
  }
}

QComboBox *Panel3::AddList(QWidget *parent, std::uint16_t reg, const QRect &geometry) {
  const TParamRegister &r = ParamRegister(reg);
  auto *list = new QComboBox(parent);
  list->setObjectName(QString::fromUtf8(r.Control));
  list->setGeometry(geometry);
  // Added before the signal is connected, because the first item of an empty list becomes the
  // current one and would otherwise be taken as a choice of the operator.
  for (std::size_t k = 0; k < ParamListItems(r.List).size(); ++k)
    list->addItem(QString()); // texts: RetranslateUi
  // Sensor lists apply every rule, the output lists the choke rule: the model knows which.
  connect(list, &QComboBox::currentIndexChanged, this, [this, reg](int index) {
    // ShowModel() is setting the index from the model, so there is nothing to pass back.
    if (showing_)
      return;
    // The model applies its rules first; ShowEnables() then shows which controls they leave
    // enabled.
    model_.SelectListItem(reg, index);
    ShowEnables();
  });
  editors_[ParamIndex(reg)] = list;
  return list;
}

void Panel3::BuildLeftColumn() {
  // 23 rows from y 8 to y 488.
  for (std::uint16_t reg = 401; reg <= 423; ++reg) {
    const int row = reg - 401;
    // Spreads 480 pixels over 22 steps in whole numbers; the 11 rounds to the nearest. Row 1 gives
    // 491 / 22 = 22, so y 30; row 3 gives 1451 / 22 = 65, so y 73; row 22 gives 480, so y 488.
    // Steps are therefore 21 or 22 pixels.
    const int y = 8 + (row * 480 + 11) / 22;
    AddRow(this, reg, 17, 136, y, 189);
  }
}

void Panel3::BuildInputGroup(int input, const QRect &box) {
  const std::uint16_t reg = kInputFunctionRegisters[static_cast<std::size_t>(input)];
  QWidget *group = BuildGroup(reg, box);
  auto *buttons = new QButtonGroup(this);
  inputGroups_[static_cast<std::size_t>(input)] = buttons;
  // The code is at once the button's id in its group, its line in the box and its second index in
  // inputButtons_.
  for (int code = 0; code < kInputCodeCount; ++code) {
    auto *b = new QRadioButton(group);
    b->setObjectName(QStringLiteral("ea%1%2").arg(input + 1).arg(code));
    b->setGeometry(8, 16 + code * 16, box.width() - 12, 16);
    buttons->addButton(b, code);
    inputButtons_[static_cast<std::size_t>(input)][static_cast<std::size_t>(code)] = b;
    // clicked comes from a press, not from setChecked(), so ShowModel() can check a button without
    // reaching this handler and no test of showing_ is needed.
    connect(b, &QRadioButton::clicked, this, [this, input, code] {
      model_.ClickInputButton(input, code); // ea<n><code>Click
      ShowEnables();
    });
  }
  // Keeps the delay row 27 pixels above the lower edge whatever the box's height: 145 for a box of
  // 172, 157 for one of 184.
  const int delayY = box.height() - 27;
  const std::uint16_t delay = kInputDelayRegisters[static_cast<std::size_t>(input)];
  AddRow(group, delay, 8, 100, delayY, 153);
}

void Panel3::ShowModel() {
  // Setting the widgets below emits their change signals; the handlers see this flag and leave the
  // model as it is.
  showing_ = true;
  for (const TParamRegister &r : kParamRegisters) {
    QWidget *w = editors_[ParamIndex(r.Register)];
    switch (r.Encoding) {
    case peInteger:
      static_cast<QSpinBox *>(w)->setValue(model_.Value(r.Register));
      break;
    case peHundredths:
      static_cast<QDoubleSpinBox *>(w)->setValue(model_.Decimal(r.Register));
      break;
    // Both list encodings end here because ListIndex() already gives the row to select.
    case peListIndex:
    case peListPlusOne:
      static_cast<QComboBox *>(w)->setCurrentIndex(model_.ListIndex(r.Register));
      break;
    case peCheckBox:
      maintenance_->setChecked(model_.MaintenanceWarning());
      break;
    // An input function has radio buttons instead of one editor, so it is shown by the loop after
    // this one.
    case peInputFunction:
      break;
    }
  }
  for (int input = 0; input < kInputCount; ++input)
    inputButtons_[static_cast<std::size_t>(input)]
                 [static_cast<std::size_t>(model_.InputCode(input))]
                     ->setChecked(true);
  showing_ = false;
  ShowEnables();
}

// Copies the model's rules to the widgets and changes no value. It has to follow each change that
// can alter the rules, and also ShowWriting(false), which enables controls wholesale.
void Panel3::ShowEnables() {
  const TParameterEnables &e = model_.Enables();
  for (const TParamRegister &r : kParamRegisters) {
    const std::size_t i = ParamIndex(r.Register);
    const bool on = e.RegisterEnabled(r.Register);
    // Not every register has all three widgets: list registers have no caption here and input
    // functions no editor, so null entries are skipped.
    for (QWidget *w :
         {editors_[i], static_cast<QWidget *>(captions_[i]), static_cast<QWidget *>(units_[i])})
      if (w)
        w->setEnabled(on);
  }
  for (std::size_t input = 0; input < kInputCount; ++input)
    for (std::size_t code = 0; code < kInputCodeCount; ++code)
      inputButtons_[input][code]->setEnabled(e.InputButtons[input][code]);
}

void Panel3::Programao1Click(bool online) {
  flow_.OpenParameterPage(online);
}

bool Panel3::HandleParameterRead(bool validReply, std::span<const std::uint16_t> values) {
  return flow_.HandleRead(validReply, values);
}

void Panel3::HandleWriteReply(std::uint32_t transactionID, TWriteOutcome outcome,
                              std::uint8_t exceptionCode) {
  flow_.HandleWriteReply(transactionID, outcome, exceptionCode);
}

bool Panel3::HandleReadBack(std::uint32_t transactionID, bool validReply,
                            std::span<const std::uint16_t> values) {
  return flow_.HandleReadBack(transactionID, validReply, values);
}

void Panel3::ConnectionClosed() {
  flow_.ConnectionClosed();
}

void Panel3::Button4Click() {
  if (flow_.Writing())
    return; // "Ok" again (Enter) while the write waits
  // A text that is not a number the field takes writes nothing: neither 0 nor the value the
  // editor held before (an editor takes each acceptable text as it is typed).
  for (const TParamRegister &r : kParamRegisters) {
    // Lists, radio buttons and the check box cannot hold a text that is refused, so only the two
    // number encodings are checked.
    if (r.Encoding != peInteger && r.Encoding != peHundredths)
      continue;
    auto *editor = static_cast<QAbstractSpinBox *>(editors_[ParamIndex(r.Register)]);
    // TextAccepted() is declared separately in the two editor classes and has no common base, so
    // the encoding has to choose the cast, as it chose the class in AddRow().
    const bool accepted = r.Encoding == peInteger
                              ? static_cast<TWholeEdit *>(editor)->TextAccepted()
                              : static_cast<TDecimalEdit *>(editor)->TextAccepted();
    if (accepted)
      continue;
    const std::string text = editor->text().toStdString();
    const QString decimalPoint = editor->locale().decimalPoint();
    // The message knows two decimal marks: a locale whose mark is not a point is shown with a
    // comma.
    const char separator = decimalPoint == QStringLiteral(".") ? '.' : ',';
    const z48::TText refusal = PageWriteRefusal(r.Register, text, separator);
    // The first refused field, in register order, gets the focus with its text selected, so typing
    // replaces it. The loop stops there, so one field is named at a time.
    editor->setFocus();
    editor->selectAll();
    TellOperator(refusal);
    return;
  }
  try {
    // Can throw, for example from WriteParameters() when no hook is set.
    flow_.Ok();
  } catch (const std::exception &e) {
    // The page stays open with its contents; the operator sees why nothing was sent.
    const QString message = QString::fromUtf8(e.what());
    if (hooks_.ShowError)
      hooks_.ShowError(message);
    else
      QMessageBox::critical(window(), z48plus::ApplicationTitle(), message);
  }
}

void Panel3::Button5Click() {
  flow_.Cancel();
}

// This and the similar methods below are requests flow_ makes of its view; where the hook is empty
// they do nothing.
void Panel3::ReadParameters() {
  if (hooks_.ReadParameters)
    hooks_.ReadParameters();
}

void Panel3::ComposeLcd() {
  if (hooks_.ComposeLcd)
    hooks_.ComposeLcd();
}

void Panel3::ShowPage() {
  show();
  if (parentWidget())
    raise(); // over the front-panel replica
  emit PageShown();
}

void Panel3::HidePage() {
  hide();
  emit PageHidden();
}

void Panel3::StopRefreshTimer() {
  if (hooks_.StopRefreshTimer)
    hooks_.StopRefreshTimer();
}

void Panel3::StartRefreshTimer() {
  if (hooks_.StartRefreshTimer)
    hooks_.StartRefreshTimer();
}

void Panel3::PageFilled() {
  // The values are in model_ by now; only the widgets have to follow.
  ShowModel();
}

std::uint32_t Panel3::WriteParameters(const TParamBlock &block) {
  // Unlike the optional hooks above, a missing one is an error: the caller expects the number of a
  // request, and none was sent. When flow_.Ok() leads here, Button4Click() shows the text and the
  // page stays open.
  if (!hooks_.WriteParameters)
    throw std::runtime_error("There is no active connection");
  return hooks_.WriteParameters(block);
}

std::uint32_t Panel3::ReadBackParameters() {
  if (!hooks_.ReadBackParameters)
    throw std::runtime_error("There is no active connection");
  return hooks_.ReadBackParameters();
}

void Panel3::ShowWriting(bool writing) {
  // Only direct children are switched; a disabled group box disables its contents with it.
  // writing_ is left out so that its text does not grey, and children that are not widgets, such
  // as the timer, fail the cast. With "Ok" disabled, the Enter shortcut's click() does nothing
  // either.
  for (QObject *child : children())
    if (auto *w = qobject_cast<QWidget *>(child); w && w != writing_)
      w->setEnabled(!writing);
  writing_->setVisible(writing);
  if (writing) {
    // Without a hook the wait is 30000 ms, that is 30 seconds. Starting again while it runs begins
    // the full wait anew.
    writeWatchdog_->start(hooks_.WriteWaitLimitMs ? hooks_.WriteWaitLimitMs() : 30000);
    return;
  }
  // Stopped as soon as the writing state ends, so that no expiry is reported for a write that is
  // over.
  writeWatchdog_->stop();
  ShowEnables(); // the rules' own disabled controls, which the loop above enabled
}

void Panel3::TellOperator(const z48::TText &message) {
  // Translated before either way of showing it, so the hook receives a text ready for display.
  const QString text = texts::Translate(message);
  if (hooks_.TellOperator)
    hooks_.TellOperator(text);
  else
    QMessageBox::warning(window(), z48plus::ApplicationTitle(), text);
}

} // namespace z48plus
