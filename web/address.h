#pragma once
// A web page's own address read as every face reads a link: `niveau` and
// `serie`, as the pupils' page and the teacher's page both take them. What a
// page then shows of the result is its own.

#include "levels.h"

namespace web {

// A parameter given twice, or longer than any value a link may hold, is not
// understood and left out; other parameters are left alone, as platforms and
// digital workspaces add their own.
face::Choice ReadAddress();

} // namespace web
