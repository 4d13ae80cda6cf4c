/*
 * The century setting is made after the locale is loaded, so four-digit years hold whatever the
 * load sets; the window library comes first.
 */
#include "frame/startup.h"

#include "gui/app.h"
#include "gui/fieldvalue.h"
#include "runtime/settings.h"
#include "tables/registry.h"

namespace frame {

void InitProgram() {
    gui::InitApplication();
    rt::LoadLocaleSettings();
    rt::settings().century = true;
    gui::SetFieldSpecFactory([](std::string_view name) -> std::shared_ptr<rdd::FIELDSPEC> {
        return tables::MakeFieldSpec(name);
    });
}

}  // namespace frame
