#pragma once
// Opening a table class for one piece of work: up to ten objects of the
// class, constructed one right after the other without a pause, until one
// opens (its Status is empty).
#include "rdd/dbserver.h"

#include <memory>
#include <string_view>

namespace forms {

constexpr int kOpenAttempts = 10;

// The object that opened, or the last one that did not (its Status tells
// why); nullptr only when there is no table class of that name. `readOnly`
// false leaves the class's read-write default.
std::unique_ptr<rdd::DBSERVER> OpenTable(std::string_view tableClass, bool shared = true, bool readOnly = false);

// The open failure of a table object as a text for the clerk.
std::string StatusText(const rdd::DBSERVER& table);

}  // namespace forms
