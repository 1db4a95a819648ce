/*
 * Runs the zpk binary at ZPK_PATH through RunProgram, passing the arguments and environment
 * unchanged.
 */
#include "ZpkRun.h"

namespace zpk::test {

Result Zpk(const base::test::TempDir& dir, const std::vector<std::string>& args,
           const std::string& env) {
    return base::test::RunProgram(dir, ZPK_PATH, args, env);
}

}  // namespace zpk::test
