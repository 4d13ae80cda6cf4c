#include "win/qt_dialog_presenter.h"

#include <QApplication>
#include <QDialog>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "win/dialog.h"

namespace win {
namespace {

QRect pixels(const ControlTemplate& ct) {
  return QRect(DialogUnitsX(ct.x), DialogUnitsY(ct.y), DialogUnitsX(ct.width), DialogUnitsY(ct.height));
}

// Mirrors the platform dialog's controls in a QDialog; every click goes to
// the dialog procedure, and the QDialog closes once the procedure has ended
// the dialog.
class QtDialogPresenter : public DialogPresenter {
 public:
  bool Present(HWND dialog, const DialogTemplate& tmpl) override {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return false;
    QDialog qd;
    qd.setObjectName(QString::fromStdString(tmpl.name));
    qd.setWindowTitle(QString::fromLatin1(tmpl.caption.c_str()));
    qd.setFixedSize(DialogUnitsX(tmpl.width), DialogUnitsY(tmpl.height));
    // The template's font, as its dialog units assume; where the face is
    // missing the size still keeps the texts inside their controls.
    QFont font(QString::fromLatin1(tmpl.fontName.c_str()));
    font.setPointSize(tmpl.fontSize);
    qd.setFont(font);
    std::vector<std::pair<int, QAbstractButton*>> checkables;
    auto refresh = [&] {
      for (auto& [id, button] : checkables) {
        button->setChecked(IsDlgButtonChecked(dialog, id));
        button->setEnabled(IsWindowEnabled(GetDlgItem(dialog, id)));
      }
      if (DialogEnded(dialog)) qd.done(0);
    };
    for (const ControlTemplate& ct : tmpl.controls) {
      QString text = QString::fromLatin1(ct.text.c_str());
      QWidget* w = nullptr;
      switch (ct.kind) {
        case ControlKind::Static:
        case ControlKind::CentredStatic: {
          auto* l = new QLabel(text, &qd);
          if (ct.kind == ControlKind::CentredStatic) l->setAlignment(Qt::AlignHCenter);
          w = l;
          break;
        }
        case ControlKind::GroupBox:
          w = new QGroupBox(text, &qd);
          w->lower();
          break;
        case ControlKind::AutoRadioButton:
        case ControlKind::CheckBox: {
          auto* b = new QRadioButton(text, &qd);
          b->setAutoExclusive(false);
          checkables.emplace_back(ct.id, b);
          QObject::connect(b, &QAbstractButton::clicked, [&, id = ct.id] {
            ClickControl(dialog, id);
            refresh();
          });
          w = b;
          break;
        }
        case ControlKind::PushButton:
        case ControlKind::DefPushButton: {
          auto* b = new QPushButton(text, &qd);
          b->setDefault(ct.kind == ControlKind::DefPushButton);
          QObject::connect(b, &QPushButton::clicked, [&, id = ct.id] {
            SendMessage(dialog, WM_COMMAND, uintptr_t(id), 0);
            refresh();
          });
          w = b;
          break;
        }
      }
      w->setObjectName(QString::number(ct.id));
      QRect place = pixels(ct);
      // A label or radio text in a wider face than the template's is not
      // cut off: its control grows to the right.
      bool grows = ct.kind != ControlKind::GroupBox && ct.kind != ControlKind::PushButton &&
                   ct.kind != ControlKind::DefPushButton;
      if (grows && w->sizeHint().width() > place.width())
        place.setWidth(w->sizeHint().width());
      w->setGeometry(place);
    }
    refresh();
    if (!DialogEnded(dialog)) {
      // The close box and Esc answer IDCANCEL.
      QObject::connect(&qd, &QDialog::rejected, [&] {
        if (!DialogEnded(dialog)) SendMessage(dialog, WM_COMMAND, IDCANCEL, 0);
      });
      qd.exec();
    }
    return true;
  }
};

QtDialogPresenter presenter;

struct AutoInstall {
  AutoInstall() { InstallQtDialogPresenter(); }
} autoInstall;

}  // namespace

void InstallQtDialogPresenter() { SetDialogPresenter(PresenterSlot::Interactive, &presenter); }

}  // namespace win
