// Checks on what clients send. Property values and event contents are typed values that
// the clients encode themselves; the server keeps them as opaque bytes, so a value reaches
// the other side exactly as it was sent.
"use strict";
const limits = require("./limits");

function isBytes(x) {
  return x instanceof Uint8Array;
}

// The encoded form of "no value": a property set to it is removed by a merge.
function isNil(bytes) {
  return bytes.length === 1 && bytes[0] === 0xc0;
}

// A map of property name -> encoded value, or null when anything in it is malformed.
function readProperties(x) {
  if (x === null || typeof x !== "object" || Array.isArray(x) || isBytes(x)) return null;
  const out = new Map();
  for (const [key, value] of Object.entries(x)) {
    if (key.length === 0 || key.length > limits.maxPropertyKeyLength || !isBytes(value) || value.length > limits.maxValueBytes) return null;
    out.set(key, Buffer.from(value));
  }
  return out;
}

// The size of a room's properties: every name and value.
function propertyBytes(properties) {
  let bytes = 0;
  for (const [key, value] of properties) bytes += Buffer.byteLength(key) + value.length;
  return bytes;
}

// The size of the properties a room lists in the lobby: every listed name, and its value.
function listedBytes(properties, lobbyKeys) {
  let bytes = 0;
  for (const key of lobbyKeys) {
    const value = properties.get(key);
    bytes += Buffer.byteLength(key) + (value ? value.length : 0);
  }
  return bytes;
}

function readString(x, maxLength) {
  return typeof x === "string" && x.length > 0 && x.length <= maxLength ? x : null;
}

function readInt(x, min, max) {
  return Number.isInteger(x) && x >= min && x <= max ? x : null;
}

function propertiesToObject(map) {
  const out = {};
  for (const [key, value] of map) out[key] = value;
  return out;
}

// Room options travel between processes as JSON, so encoded values go as base64 there.
function propertiesToBase64(map) {
  const out = {};
  for (const [key, value] of map) out[key] = value.toString("base64");
  return out;
}

function propertiesFromBase64(obj) {
  const out = new Map();
  for (const [key, value] of Object.entries(obj || {})) out.set(key, Buffer.from(value, "base64"));
  return out;
}

module.exports = {
  isBytes, isNil, readProperties, readString, readInt, listedBytes, propertyBytes,
  propertiesToObject, propertiesToBase64, propertiesFromBase64,
};
