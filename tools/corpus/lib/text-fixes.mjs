// The reviewed corrections of text-fixes.json: wrong characters and lost
// capitals no rule can settle. Read once, from beside this folder.

import { readFileSync } from 'node:fs';
import { fixTable } from './text-rules.mjs';

export const TEXT_FIXES = fixTable(JSON.parse(readFileSync(new URL('../text-fixes.json', import.meta.url), 'utf8')));
