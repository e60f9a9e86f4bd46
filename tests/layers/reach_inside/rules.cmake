set(libraries "quipsy_low;quipsy_high")
set(allowed_quipsy_low "quipsy_low")
set(allowed_quipsy_high "quipsy_high;quipsy_low")
