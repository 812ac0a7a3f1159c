// The camera that reads the pupils' codes: the back one on a phone, read by
// the browser's own BarcodeDetector where it has one, otherwise by jsQR on a
// frame drawn into a canvas. What a code means is results.js's.

teacher.camera = {stream: null, timer: 0, detector: null};

teacher.cameraLine = function (text) {
  teacher.element('camera-line').textContent = text;
};

// What to do when the camera does not open, by the browser's reason.
teacher.cameraTrouble = function (error) {
  var name = error && error.name;
  teacher.cameraLine(name === 'NotAllowedError' || name === 'SecurityError'
      ? 'La caméra est refusée à cette page : autorisez-la dans les réglages du navigateur ' +
        '(l\'icône à gauche de l\'adresse), puis appuyez de nouveau sur le bouton.'
      : name === 'NotFoundError' || name === 'OverconstrainedError'
      ? 'Cet appareil n\'a pas de caméra : ouvrez cette page sur un téléphone ou une tablette.'
      : 'La caméra ne répond pas : fermez les applications qui l\'utilisent, puis réessayez.');
};

teacher.detector = function () {
  if (typeof BarcodeDetector !== 'function') return Promise.resolve(null);
  return BarcodeDetector.getSupportedFormats().then(function (formats) {
    return formats.indexOf('qr_code') >= 0 ? new BarcodeDetector({formats: ['qr_code']}) : null;
  }, function () { return null; });
};

// The texts of the codes in the video's current frame.
teacher.scan = function (video) {
  var camera = teacher.camera;
  if (camera.detector) {
    return camera.detector.detect(video).then(function (codes) {
      return codes.map(function (code) { return code.rawValue; });
    });
  }
  var scale = Math.min(1, 800 / Math.max(video.videoWidth, video.videoHeight));
  var width = Math.round(video.videoWidth * scale);
  var height = Math.round(video.videoHeight * scale);
  var canvas = teacher.element('camera-frame');
  canvas.width = width;
  canvas.height = height;
  var context = canvas.getContext('2d', {willReadFrequently: true});
  context.drawImage(video, 0, 0, width, height);
  var found = jsQR(context.getImageData(0, 0, width, height).data, width, height,
                   {inversionAttempts: 'dontInvert'});
  return Promise.resolve(found ? [found.data] : []);
};

teacher.keepScanning = function () {
  var camera = teacher.camera;
  var video = teacher.element('camera');
  if (!camera.stream) return;
  var scanned = video.readyState >= 2 && video.videoWidth ? teacher.scan(video)
      : Promise.resolve([]);
  scanned.then(function (texts) {
    texts.forEach(teacher.takeResult);
  }, function () {}).then(function () {
    if (camera.stream) camera.timer = setTimeout(teacher.keepScanning, 100);
  });
};

teacher.startCamera = function () {
  var camera = teacher.camera;
  var media = navigator.mediaDevices;
  if (!media || !media.getUserMedia) {
    teacher.cameraLine('Ce navigateur n\'ouvre pas la caméra pour une page ouverte depuis ' +
        'un fichier : ouvrez la page de l\'enseignant depuis son adresse web (https://…).');
    return;
  }
  teacher.cameraLine('Ouverture de la caméra…');
  Promise.all([media.getUserMedia({audio: false, video: {facingMode: {ideal: 'environment'}}}),
               teacher.detector()]).then(function (opened) {
    camera.stream = opened[0];
    camera.detector = opened[1];
    var video = teacher.element('camera');
    video.srcObject = camera.stream;
    video.hidden = false;
    video.play().catch(function () {});
    teacher.element('camera-button').textContent = 'Arrêter la caméra';
    teacher.cameraLine('Montrez à la caméra les codes des élèves, un par un.');
    teacher.keepScanning();
  }, teacher.cameraTrouble);
};

teacher.stopCamera = function () {
  var camera = teacher.camera;
  if (camera.stream) camera.stream.getTracks().forEach(function (track) { track.stop(); });
  camera.stream = null;
  clearTimeout(camera.timer);
  var video = teacher.element('camera');
  video.srcObject = null;
  video.hidden = true;
  teacher.element('camera-button').textContent = 'Lire les codes des élèves';
  teacher.cameraLine('');
};

teacher.toggleCamera = function () {
  if (teacher.camera.stream) teacher.stopCamera();
  else teacher.startCamera();
};
