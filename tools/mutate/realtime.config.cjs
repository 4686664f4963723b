// The realtime server's rooms and the helpers they use. Most tests drive a server in a child
// process, whose coverage a test runner plugin cannot see (the tap runner then reports every
// room mutant as covered by no test): the command runner runs the test files
// ($QM_MUTATE_TESTS, space-separated, default every test/*.test.js) for every mutant, and the
// servers they start inherit the mutant to activate from its environment.
const tests = (process.env.QM_MUTATE_TESTS || "test/*.test.js").split(/\s+/).filter(Boolean).join(" ");
module.exports = {
  testRunner: "command",
  commandRunner: { command: `node --test ${tests}` },
  mutate: ["src/*Room.js", "src/invitations.js", "src/propertyOwners.js", "src/connectionGuard.js"],
  inPlace: true,
  coverageAnalysis: "off",
  concurrency: 2,
  timeoutMS: 30000,
  reporters: ["clear-text", "progress"],
  clearTextReporter: { allowColor: false, logTests: false },
  tempDirName: "../../build/stryker-tmp-realtime",
};
