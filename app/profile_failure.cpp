/*
 * Turns a profile failure into text for the user. A missing profile and damage get fixed texts.
 * Any other kind gets the system's error string, with EIO when no error number was recorded, so
 * the message never reads as success.
 */
#include "app/profile_failure.h"

#include <QString>
#include <cerrno>
#include <cstring>

#include "app/app_texts.h"

namespace zd30::app {

std::wstring profile_failure_reason(const profile::ProfileFailure& failure,
                                    const std::string& language) {
    using Kind = profile::ProfileFailure::Kind;
    switch (failure.kind) {
        case Kind::kNoProfile: return local(kReasonNoProfile, language);
        case Kind::kDamaged:
            return profile::damage_text(failure.damage, language == model::kLanguageChinese);
        case Kind::kFile:
        case Kind::kNone: break;
    }
    const int error = failure.error_number != 0 ? failure.error_number : EIO;
    return QString::fromLocal8Bit(std::strerror(error)).toStdWString();
}

}  // namespace zd30::app
