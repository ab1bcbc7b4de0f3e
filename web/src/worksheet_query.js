// A worksheet's link: index.html?voltage=8000&speed=40&steps=150000&sides=right runs exactly
// that many steps with those settings and pauses. What is out of range is ignored, with a warning.

const Sides = { both: [true, true], left: [true, false], right: [false, true], none: [false, false] };

// The run the query asks for: { steps, voltage, speed, sides: [left, right] } (each null where
// not given), or null without a step count.
export function readWorksheetQuery(search) {
    const query = new URLSearchParams(search);
    const whole = (name, min, max) => {
        if (!query.has(name))
            return null;
        const value = Number(query.get(name));
        if (!Number.isInteger(value) || value < min || value > max) {
            console.warn(`Keilfeld: ${name}=${query.get(name)} is not a whole number from ${min} to ${max}; ignored`);
            return null;
        }
        return value;
    };
    const steps = whole("steps", 1, Number.MAX_SAFE_INTEGER);
    if (steps === null)
        return null;
    const voltage = whole("voltage", 0, 8000), speed = whole("speed", 1, 40);
    let sides = null;
    if (query.has("sides")) {
        sides = Sides[query.get("sides")] || null;
        if (!sides)
            console.warn(`Keilfeld: sides=${query.get("sides")} is none of both, left, right, none; ignored`);
    }
    return { steps, voltage, speed, sides };
}
