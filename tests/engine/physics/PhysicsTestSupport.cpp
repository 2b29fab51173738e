#include "tests/engine/physics/PhysicsTestSupport.h"

#include <algorithm>

#include "engine/physics/Physics2D.h"
#include "tests/support/TestMain.h"

namespace {
// Physics settings are process-wide like the clock: every case starts from the defaults.
const bool kRegistered = [] {
    RegisterTestReset([] {
        Physics::Reset();
        Physics2D::Reset();
    });
    return true;
}();
}  // namespace

int ContactLog::Count(const std::string& line) const {
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

void ContactLog::Record(const std::string& kind, const Contact& c, bool enter) {
    (void)kRegistered;
    lines.push_back(kind + " " + (c.other ? c.other->name : std::string("?")));
    contacts.push_back(c);
    if (enter && onEnter) onEnter(c);
}
