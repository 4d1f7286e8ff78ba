#pragma once

#include "platform/dialog_template.h"

#include <QDialog>
#include <QHash>
#include <QString>
#include <vector>

class QGroupBox;
class QLineEdit;
class QWidget;

// A modal dialog laid out from a template in the resources (dialog units through the template's
// font). Commands from its buttons, Enter (IDOK unless a push button has the focus), Esc and the
// close box (IDCANCEL) go to Command, which the dialogs override as their response table.
class TDialog : public QDialog {
    Q_OBJECT

public:
    TDialog(QWidget *parent, const QString &templateName);

    int Execute(); // runs modally; the id of the command that closed it
    void SetCaption(const QString &caption);
    QWidget *Control(int id) const;
    template <class T> T *ControlAs(int id) const { return qobject_cast<T *>(Control(id)); }

    DialogBaseUnits BaseUnits() const { return baseUnits; }

protected:
    virtual void SetupWindow() {}
    virtual void Command(int id);
    virtual void CmOk();     // closes with IDOK
    virtual void CmCancel(); // closes with IDCANCEL

    // The edit of that id with the most characters the user may enter; null when there is none.
    QLineEdit *Edit(int id, int textLimit) const;

    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void reject() override;
    void showEvent(QShowEvent *event) override;

private:
    void Build(const DialogTemplate &t);
    QWidget *CreateControl(const DialogControl &c);
    void FindGroupBoxContents(const std::vector<QWidget *> &outlines);
    void FitGroupBoxes();
    void RenewEditBorders();
    void OrderTabs(const DialogTemplate &t);
    void PlaceOnParent();
    void FocusFirstEdit();

    // A group box at the template's place, and what it surrounds there.
    struct GroupBoxPlace {
        QGroupBox *Box = nullptr;
        QRect Placed;
        QRect Inner; // the controls inside it, together
    };

    QHash<int, QWidget *> controls;
    std::vector<GroupBoxPlace> groupBoxes;
    DialogBaseUnits baseUnits;
    QPoint position; // in pixels, relative to the parent's client area
    bool setUp = false;
};
