#pragma once

#include <QDialog>
#include <QString>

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

protected:
    virtual void SetupWindow() {}
    virtual void Command(int id);
    virtual void CmOk();     // closes with IDOK
    virtual void CmCancel(); // closes with IDCANCEL

    void keyPressEvent(QKeyEvent *event) override;
    void reject() override;
    void showEvent(QShowEvent *event) override;

private:
    bool setUp = false;
};
