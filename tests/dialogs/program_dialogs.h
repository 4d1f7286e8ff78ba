#pragma once

#include "body/figue.h"
#include "dialogs/main_options.h"
#include "dialogs/option_scena.h"
#include "dialogs/options_telo.h"
#include "platform/tdialog.h"

#include <QString>
#include <functional>
#include <memory>
#include <vector>

// The four dialogs as the program opens them; PROBA has no class of its own.
inline std::vector<std::function<std::unique_ptr<TDialog>()>> Dialogs(Figue &figure)
{
    return {
        [] { return std::make_unique<MainOptions>(nullptr); },
        [&figure] { return std::make_unique<OptionsTelo>(nullptr, &figure); },
        [] { return std::make_unique<OptionScena>(nullptr, 500, 0.3f, 0.99); },
        [] { return std::make_unique<TDialog>(nullptr, QStringLiteral("PROBA")); },
    };
}
