// The reviewed tables of the text rules: corrections no rule can settle
// (text-fixes.json) and traditional characters with their simplified form
// (traditional-characters.json). Read once, from beside this folder.

import { readFileSync } from 'node:fs';
import { fixTable } from './text-rules.mjs';

function readTable(name) {
    return JSON.parse(readFileSync(new URL(`../${name}`, import.meta.url), 'utf8'));
}

export const TEXT_FIXES = fixTable(readTable('text-fixes.json'));
const traditional = readTable('traditional-characters.json');
// Names keep their characters: 凌濛初, 刘知幾.
export const TRADITIONAL = Object.assign(new Map(Object.entries(traditional.convert)), { names: traditional.names });
