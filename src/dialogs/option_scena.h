#pragma once

#include "platform/tdialog.h"

class QLineEdit;

// The scene options: depth in tens of room units, transparency and brightness in hundredths.
// Works on copies; the caller reads them back whatever closed the dialog.
class OptionScena : public TDialog {
    Q_OBJECT

public:
    OptionScena(QWidget *parent, int longZ, double transparency, double brightness);

    QLineEdit *DepthEdit = nullptr;
    QLineEdit *TransparencyEdit = nullptr;
    QLineEdit *BrightnessEdit = nullptr;
    int LongZ;
    double Transparency;
    double Brightness;

protected:
    void SetupWindow() override;
    void CmOk() override;
};
