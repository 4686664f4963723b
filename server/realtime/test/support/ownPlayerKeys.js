// Loaded into a test's server: the keys ending in "_P1" / "_P2" become their player's own.
"use strict";
const owners = require("../../src/propertyOwners");

owners.ownerOf = (key) => {
  const side = /_P([12])$/.exec(key);
  return side ? Number(side[1]) : 0;
};
