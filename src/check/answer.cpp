#include "check/answer.h"

#include "vcl/runtime.h"

namespace rechnolo {

bool isRightAnswer(const QString& answer, std::int32_t value) {
    return answer == vcl::IntToStr(value);
}

} // namespace rechnolo
