#pragma once

#include <string_view>

namespace engine {

// The number of parameters a JNI method signature such as "(Ljava/lang/String;)V" declares;
// -1 when the signature is malformed.
int jniParameterCount(std::string_view signature);

} // namespace engine
