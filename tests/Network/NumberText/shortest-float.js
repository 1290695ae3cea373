// Reference for single-precision texts, independent of the C++ side: the shortest decimal
// that reads back as the same float (the nearest one when several have that length, the even
// one on a tie), printed by the engine itself, which is what the service will print after
// reading it back.
const view = new DataView(new ArrayBuffer(8));

function shortestFloat(bits) {
    view.setUint32(0, bits);
    const x = view.getFloat32(0);
    if (x === 0 || !isFinite(x)) return String(x);
    // |x| = xm * 2^xe exactly, for exact distances.
    const e = (bits >>> 23) & 0xff;
    const xm = BigInt(e === 0 ? bits & 0x7fffff : (bits & 0x7fffff) | 0x800000);
    const xe = e === 0 ? -149 : e - 150;
    const pow = (b, n) => BigInt(b) ** BigInt(n);
    for (let p = 1; p <= 9; p++) {
        const [m, exp10] = Math.abs(x).toExponential(p - 1).split('e');
        const mant = BigInt(m.replace('.', ''));
        const exp = Number(exp10) - (p - 1);
        // Both sides scaled by 10^max(-exp,0) * 2^max(-xe,0).
        const scaledX = xm * pow(2, Math.max(xe, 0)) * pow(10, Math.max(-exp, 0));
        let best = null;
        for (const d of [mant - 1n, mant, mant + 1n]) {
            if (d <= 0n) continue;
            const v = Math.sign(x) * Number(`${d}e${exp}`);
            if (Math.fround(v) !== x) continue;
            const scaledD = d * pow(10, Math.max(exp, 0)) * pow(2, Math.max(-xe, 0));
            const dist = scaledD > scaledX ? scaledD - scaledX : scaledX - scaledD;
            if (best === null || dist < best.dist || (dist === best.dist && d % 2n === 0n)) {
                best = {v, dist};
            }
        }
        if (best !== null) return String(best.v);
    }
    return String(x);
}

// Each input line is "d <16 hex digits>" (a double's bits) or "f <8 hex digits>" (a float's);
// each output line is the engine's text of it.
const out = [];
for (const line of require('fs').readFileSync(0, 'utf8').split('\n')) {
    const [kind, hex] = line.trim().split(' ');
    if (kind === 'd') {
        view.setBigUint64(0, BigInt('0x' + hex));
        out.push(String(view.getFloat64(0)));
    } else if (kind === 'f') {
        out.push(shortestFloat(parseInt(hex, 16)));
    }
}
process.stdout.write(out.join('\n') + '\n');
