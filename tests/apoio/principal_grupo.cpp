// The entry of a test program built from several test files (see
// ulvarim_grupo in tests/testes.cmake): --arquivo=NOME runs only the tests
// defined in tests/NOME.cpp, so each file keeps its own CTest test.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  std::string arquivo;
  for (int i = 1; i < argc; ++i)
    if (std::strncmp(argv[i], "--arquivo=", 10) == 0) arquivo = argv[i] + 10;
  // A filter given as well (a death test's child is started again with one
  // that names its test alone) is kept as given.
  if (!arquivo.empty() && GTEST_FLAG_GET(filter) == "*") {
    std::string filtro;
    const ::testing::UnitTest& todos = *::testing::UnitTest::GetInstance();
    for (int s = 0; s < todos.total_test_suite_count(); ++s) {
      const ::testing::TestSuite& suite = *todos.GetTestSuite(s);
      for (int t = 0; t < suite.total_test_count(); ++t) {
        const ::testing::TestInfo& teste = *suite.GetTestInfo(t);
        if (std::filesystem::path(teste.file()).stem() != arquivo) continue;
        if (!filtro.empty()) filtro += ':';
        filtro += std::string(teste.test_suite_name()) + "." + teste.name();
      }
    }
    // A file with no tests in this program is a mistake in the build.
    if (filtro.empty()) {
      std::cerr << "no tests from " << arquivo << " in this program\n";
      return 1;
    }
    GTEST_FLAG_SET(filter, filtro);
  }
  return RUN_ALL_TESTS();
}
