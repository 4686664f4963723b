// The realtime server's rooms and the helpers they use. Most tests drive a server in a child
// process, whose coverage the tap runner cannot see: every mutant runs the test files
// ($QM_MUTATE_TESTS, space-separated, default every test/*.test.js) instead of only those that
// seem to reach it.
module.exports = {
  testRunner: "tap",
  plugins: ["@stryker-mutator/tap-runner"],
  tap: { testFiles: (process.env.QM_MUTATE_TESTS || "test/*.test.js").split(/\s+/).filter(Boolean) },
  mutate: ["src/*Room.js", "src/invitations.js", "src/propertyOwners.js", "src/connectionGuard.js"],
  inPlace: true,
  coverageAnalysis: "off",
  concurrency: 2,
  timeoutMS: 30000,
  reporters: ["clear-text", "progress"],
  clearTextReporter: { allowColor: false, logTests: false },
  tempDirName: "../../build/stryker-tmp-realtime",
};
