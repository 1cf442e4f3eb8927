#!/usr/bin/env node
// Installs the pinned data packages of data-packages.json into node_modules.
//
// The packages are data: the corpus step reads their files and needs none of their
// dependencies (cnchar-data declares a web server's worth of them). So each tarball is
// fetched alone with `npm pack`, checked against its pinned SHA-512 and unpacked; no
// dependency is resolved and no install script can run. Works with every npm from 7 on,
// Debian 12's npm 9 included. A package already unpacked from the pinned tarball is kept.

import { execFileSync } from 'node:child_process';
import { createHash } from 'node:crypto';
import { mkdirSync, mkdtempSync, readFileSync, readdirSync, renameSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const modules = path.join(here, 'node_modules');
// Written last into each unpacked package, so an interrupted unpack is fetched again.
const STAMP = '.quillbox-integrity';

function readStamp(folder) {
    try {
        return readFileSync(path.join(folder, STAMP), 'utf8');
    } catch {
        return '';
    }
}

function sha512Integrity(file) {
    return `sha512-${createHash('sha512').update(readFileSync(file)).digest('base64')}`;
}

function fetchTarball({ name, version }, scratch) {
    execFileSync('npm', ['pack', `${name}@${version}`, '--pack-destination', scratch, '--ignore-scripts',
                         '--no-audit', '--no-fund', '--loglevel=error'],
                 { cwd: scratch, stdio: ['ignore', 'ignore', 'inherit'] });
    const tarballs = readdirSync(scratch).filter((entry) => entry.endsWith('.tgz'));
    if (tarballs.length !== 1) throw new Error(`npm pack ${name}@${version} gave no single tarball`);
    return path.join(scratch, tarballs[0]);
}

function install(pin) {
    const target = path.join(modules, pin.name);
    if (readStamp(target) === pin.integrity) return false;
    const scratch = mkdtempSync(path.join(tmpdir(), 'quillbox-package-'));
    try {
        const tarball = fetchTarball(pin, scratch);
        const integrity = sha512Integrity(tarball);
        if (integrity !== pin.integrity)
            throw new Error(`${pin.name}@${pin.version}: the tarball's SHA-512 is ${integrity}, pinned is ${pin.integrity}`);
        const unpacked = path.join(scratch, 'unpacked');
        mkdirSync(unpacked);
        // npm tarballs hold one top folder, "package/"; --no-same-owner keeps root from
        // taking over the packer's user ids.
        execFileSync('tar', ['-xzf', tarball, '-C', unpacked, '--strip-components=1', '--no-same-owner'],
                     { stdio: ['ignore', 'ignore', 'inherit'] });
        writeFileSync(path.join(unpacked, STAMP), pin.integrity);
        rmSync(target, { recursive: true, force: true });
        mkdirSync(modules, { recursive: true });
        renameSync(unpacked, target);
        return true;
    } finally {
        rmSync(scratch, { recursive: true, force: true });
    }
}

try {
    const { packages } = JSON.parse(readFileSync(path.join(here, 'data-packages.json'), 'utf8'));
    for (const pin of packages) {
        const fetched = install(pin);
        process.stderr.write(`${pin.name}@${pin.version}: ${fetched ? 'fetched and verified' : 'present'}\n`);
    }
} catch (error) {
    process.stderr.write(`fetch-packages: ${error.message}\n`);
    process.exit(1);
}
